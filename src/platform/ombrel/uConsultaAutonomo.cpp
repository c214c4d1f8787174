#include "platform/ombrel/uConsultaAutonomo.h"

namespace folha {

namespace {

void Lista(TSqlParametrizado &r, const std::string &prColuna, const std::vector<int> &prCodigos) {
    if (prCodigos.empty())
        return;
    r.Sql += " and " + prColuna + " in (";
    for (size_t i = 0; i < prCodigos.size(); ++i) {
        r.Sql += i ? ", ?" : "?";
        r.Params.emplace_back(prCodigos[i]);
    }
    r.Sql += ")";
}

void Igual(TSqlParametrizado &r, const std::string &prColuna, int prValor) {
    r.Sql += " and " + prColuna + " = ?";
    r.Params.emplace_back(prValor);
}

// The row's columns after the service's own: its third party's register, class and RPA data, its cost centre
// plan's classification and allocation.
const char *const kJuncoes =
    " from QRH_BASE_TSERVTERC s left join TTERCEIRO t on t.BDCODTER = s.BDCODTER left join TTERCEIRO_RH rh on "
    "rh.BDCODTER = s.BDCODTER left join QRH_BASE_TCLASSE cla on cla.BDCODCLA = rh.BDCODCLA left join "
    "QRH_BASE_TTERC_RPA rpa on rpa.BDCODTER = s.BDCODTER left join CENTROS_TPCC cc on cc.BDCODCENTRO = "
    "s.BDCODCENTRO and cc.BDCODTPCC = s.BDCODTPCC";

} // namespace

TSqlParametrizado CondicoesServicosAutonomo(const TCondicoesAutonomo &c, TDateTime prDataIni, TDateTime prDataFim,
                                            int prFiltroLoteImportacao) {
    TSqlParametrizado r;
    r.Sql = " where 1 = 1";
    if (c.CodEmp > 0)
        Igual(r, "s.BDCODEMP", c.CodEmp);
    Lista(r, "s.BDCODTER", c.Terceiros);
    if (c.CodServ > 0)
        Igual(r, "s.BDCODSERV", c.CodServ);
    Lista(r, "rh.BDCODCLA", c.Classes);
    if (c.CodTpcc > 0)
        Igual(r, "s.BDCODTPCC", c.CodTpcc);
    if (prDataIni.Days() != 0 && prDataFim.Days() != 0) {
        r.Sql += " and s.BDDATASERV between ? and ?";
        r.Params.emplace_back(prDataIni);
        r.Params.emplace_back(prDataFim);
    }
    if (prFiltroLoteImportacao != -1)
        Igual(r, "s.BDLOTEIMPORTACAO", prFiltroLoteImportacao);
    return r;
}

TSqlParametrizado TColaborador::SQLConsultaAutonomo(int prRef, const TCondicoesAutonomo &prCondicoes,
                                                    TDateTime prDataIni, TDateTime prDataFim,
                                                    const TTabelasCalculo *prTabelas, const TParCalculo &,
                                                    int prFiltroLoteImportacao, bool prOrdenado) {
    // Without dates, the services of the reference month.
    if ((prDataIni.Days() == 0 || prDataFim.Days() == 0) && prRef > 0) {
        const int ano = prRef / 100, mes = prRef % 100;
        prDataIni = TDateTime::EncodeDate(ano, mes, 1);
        prDataFim = TDateTime::EncodeDate(ano, mes, DaysInMonth(ano, mes));
    }
    TSqlParametrizado r = CondicoesServicosAutonomo(prCondicoes, prDataIni, prDataFim, prFiltroLoteImportacao);
    const bool documento = prTabelas && prTabelas->wColcon_doc;
    r.Sql = "select s.BDCODEMP, s.BDCODTER as BDCODCOL, s.BDCODTER, s.BDCODSERV, t.BDNOMTER as BDNOMCOL, "
            "t.BDCPFTER as BDCPFCOL, coalesce(rh.BDCODCLA, 0) as BDCLASSECOL, coalesce(cla.BDGRUPOCLA, 0) as "
            "BDGRUPOCLA, coalesce(rpa.BDCATEGORIACOL, 13) as BDCATEGORIACOL, s.BDDATASERV, s.BDDATAPAGSERV, "
            "s.BDHORASERV, s.BDDATACONTABILIZACAO, coalesce(s.BDVALORSERV, 0) as BDVALORSERV, "
            "coalesce(rpa.BDPERTRANSPINSSTER, 0) as BDPERTRANSPINSSTER, coalesce(rpa.BDPERTRANSPIRTER, 0) as "
            "BDPERTRANSPIRTER, rpa.BDUTILIZADESCSIMPLIFICADO, coalesce(s.BDCODLOTACAO, rpa.BDCODLOTACAO, 0) as "
            "BDCODLOTACAO, s.BDCODTPCC, s.BDCODCENTRO, cc.BDCTALON, s.BDLOTEIMPORTACAO" +
            std::string(documento ? ", s.BDNRDOC" : "") + kJuncoes + r.Sql;
    if (prOrdenado)
        r.Sql += " order by s.BDDATASERV, s.BDHORASERV nulls first, s.BDCODSERV, s.BDCODTER, s.BDCODEMP";
    return r;
}

TSqlParametrizado TColaborador::SQLConsultaAutonomoMemory(const TObjCalcAutonomoMemory &o) {
    // The service's own figures are the object's; the third party's are his register's.
    TSqlParametrizado r;
    r.Sql = "select cast(? as integer) as BDCODEMP, t.BDCODTER as BDCODCOL, t.BDCODTER, cast(? as integer) as "
            "BDCODSERV, t.BDNOMTER as BDNOMCOL, t.BDCPFTER as BDCPFCOL, coalesce(rh.BDCODCLA, 0) as BDCLASSECOL, "
            "coalesce(cla.BDGRUPOCLA, 0) as BDGRUPOCLA, coalesce(rpa.BDCATEGORIACOL, 13) as BDCATEGORIACOL, "
            "cast(? as date) as BDDATASERV, cast(? as date) as BDDATAPAGSERV, cast(null as time) as BDHORASERV, "
            "cast(null as date) as BDDATACONTABILIZACAO, cast(? as numeric(18,4)) as BDVALORSERV, "
            "coalesce(rpa.BDPERTRANSPINSSTER, 0) as BDPERTRANSPINSSTER, coalesce(rpa.BDPERTRANSPIRTER, 0) as "
            "BDPERTRANSPIRTER, rpa.BDUTILIZADESCSIMPLIFICADO, coalesce(rpa.BDCODLOTACAO, 0) as BDCODLOTACAO, "
            "cast(? as integer) as BDCODTPCC, cast(? as integer) as BDCODCENTRO, cast(null as varchar(40)) as "
            "BDCTALON, cast(null as integer) as BDLOTEIMPORTACAO, cast(? as varchar(40)) as BDNRDOC, "
            "cast(? as numeric(18,4)) as BDPERCISS from TTERCEIRO t left join TTERCEIRO_RH rh on rh.BDCODTER = "
            "t.BDCODTER left join QRH_BASE_TCLASSE cla on cla.BDCODCLA = rh.BDCODCLA left join QRH_BASE_TTERC_RPA "
            "rpa on rpa.BDCODTER = t.BDCODTER where t.BDCODTER = ?";
    r.Params = {Variant(o.CodEmp),
                Variant(o.CodServ),
                o.DataServ.Days() != 0 ? Variant(o.DataServ) : Variant(),
                o.DataPag.Days() != 0 ? Variant(o.DataPag) : Variant(),
                Variant(o.Valor),
                o.CodTpcc > 0 ? Variant(o.CodTpcc) : Variant(),
                o.CodCentro > 0 ? Variant(o.CodCentro) : Variant(),
                o.Documento.empty() ? Variant() : Variant(o.Documento),
                Variant(o.PercIss),
                Variant(o.CodTer)};
    return r;
}

} // namespace folha
