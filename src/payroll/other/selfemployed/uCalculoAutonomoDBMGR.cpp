#include "payroll/other/selfemployed/uCalculoAutonomoDBMGR.h"

#include "platform/jovcomp/uConfContasOnline.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

//! A date as the statements compare it.
std::string D(TDateTime d) { return SqlLiteral(Variant(d)); }

//! The services of the company rendered from prDataIni (to prDataFim when it is not null), alias s.
std::string ServicosDoPeriodo(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) {
    return "s.bdcodemp = " + S(prCodEmp) + " and s.bddataserv >= " + D(prDataIni) +
           (prDataFim.IsNull() ? "" : " and s.bddataserv <= " + D(prDataFim));
}

} // namespace

TCalculoAutonomoMGR::TCalculoAutonomoMGR() : TCalculoPadraoMGR(nullptr, "DMCalculo", "", "QRHF_BASE_CALC_TERC") {
    FTipoCalculoRecontabiliza = TTipoCalculoRecontabiliza::tcrAutonomos;
}

TCalculoAutonomoMGR::~TCalculoAutonomoMGR() = default;

bool TCalculoAutonomoMGR::PostCalcAutonomo(TServicoCalculado &s, const TDadosLivroFiscal &prLivro) {
    FListaExclusao.Add("delete from QRHF_BASE_CALC_TERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                       {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ)});
    FInsertCalc.Add(
        "insert into QRHF_BASE_CALC_TERC (BDCODEMP, BDCODTER, BDCODSERV, BDDATASERV, BDDATAPAGSERV, BDREFIRSERV, "
        "BDREFINSSSERV, BDCREDITOSERV, BDDEBITOSERV, BDBINSSCALC, BDBASEINSS, BDVALORINSS, BDFAIXAINSS, "
        "BDBASEINSSNMVNOVO, BDVALORINSSNMVNOVO, BDBASEIR, BDBASEIRTOT, BDBASEIRCALC, BDVALORDEP, BDVALORIR, BDFAIXAIR, "
        "BDTIPODEDUCAOFOLHA, BDVALORDESCONTOSIMPLIFICADO, BDVALORRED, BDVALOUTENTIDADES, BDLIQUIDO) values (?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {Variant(s.CodEmp),
         Variant(s.CodTer),
         Variant(s.CodServ),
         Variant(s.DataServ),
         Variant(s.DataPag),
         Variant(s.RefIr),
         Variant(s.RefInss),
         Variant(s.Proventos),
         Variant(s.Descontos),
         Variant(s.BaseInssServico),
         Variant(s.BaseInss),
         Variant(s.Inss),
         Variant(s.AliqInss),
         Variant(s.BaseInssOutros),
         Variant(s.InssOutros),
         Variant(s.BaseIrrf),
         Variant(std::max(Currency(), s.Valor - s.BaseIrrf)),
         Variant(s.BaseIrrfCalculo),
         Variant(s.DeducaoDependentes),
         Variant(s.Irrf),
         Variant(s.AliqIr),
         Variant(s.TipoDeducao),
         Variant(s.DescontoSimplificado),
         Variant(s.Reducao),
         Variant(s.Sest + s.Senat),
         Variant(s.Liquido)});
    for (const TItemServicoAutonomo &i : s.Itens)
        FInsertVerbas.Add(
            "insert into QRHF_BASE_ITEMS_CALCTERC (BDCODEMP, BDCODTER, BDCODSERV, BDCODVER, BDREFERENCIA, "
            "BDVALOR, BDORVERBATERC) values (?, ?, ?, ?, ?, ?, ?)",
            {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ), Variant(i.Verba), Variant(i.Referencia),
             Variant(i.Valor), Variant(i.Origem)});
    s.ChaveLivro = prLivro.ChaveAntiga;
    AddOnlineEF(s, prLivro);
    return true;
}

void TCalculoAutonomoMGR::AddOnlineEF(TServicoCalculado &s, const TDadosLivroFiscal &prLivro) {
    TConexao &con = *ConexaoAtual();
    int ordem = 1, origem = 1;
    bool novo = false;
    std::string natureza;
    if (s.ChaveLivro != 0) {
        // The movement already linked to the service keeps its key, order, origin and nature.
        const TQueryResult e = con.Query(
            "select tol.BDORIGEM, ef.BDORDEM, ef.BDCODNAT from TOL_QEF_EMP_TSERAUTOFOLHA tol join QEF_EMP_TMOVSERITENS "
            "ef on (ef.BDCODEMP = tol.BDCODEMP and ef.BDCHAVE = tol.BDCHAVEEF and ef.BDORDEM = tol.BDORDEMEF) where "
            "tol.BDCODEMP = ? and tol.BDCODTERRH = ? and tol.BDCHAVERH = ?",
            {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ)});
        if (!e.rows.empty()) {
            origem = e.rows[0][0].IsNull() ? 1 : e.rows[0][0].AsInteger();
            ordem = e.rows[0][1].AsInteger();
            natureza = e.rows[0][2].IsNull() ? "" : e.rows[0][2].AsString();
        }
    } else if (prLivro.LanNovo) {
        novo = true;
        s.ChaveLivro = static_cast<int>(con.GenId("GEN_QEF_EMP_TMOVSER"));
    } else {
        // A service not launched by the payroll and without a movement of its own writes nothing there.
        s.ChaveLivro = 0;
        return;
    }
    if (natureza.empty())
        natureza = prLivro.UfServico == prLivro.UfEmpresa ? "1933000" : "2933000";
    s.Natureza = natureza;
    const Variant emp(s.CodEmp), chave(s.ChaveLivro);
    Variant cid;
    if (prLivro.CodCid > 0)
        cid = Variant(prLivro.CodCid);
    FListaOnlineEF.Add(
        "update or insert into QEF_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDCODCID, BDCODTER, BDTIPLAN, BDCODTIPO, "
        "BDNUMDOCINI, BDNUMDOCFIM, BDDATAEMISSAO, BDDT_EXE_SERV, BDREFLAN, BDCODSITNF, BDVALORNOTA) values (?, "
        "?, ?, ?, 1, 200, ?, ?, ?, ?, ?, 0, ?) matching (BDCODEMP, BDCHAVE)",
        {emp, chave, cid, Variant(s.CodTer), Variant(s.Documento), Variant(s.Documento), Variant(s.DataServ),
         Variant(s.DataServ), Variant(s.RefInss), Variant(s.Valor)});
    if (novo) {
        // An incomplete invoice the tax books complete later.
        FListaOnlineEF.Add("update QEF_EMP_TMOVSER set BDCODSTATUSLAN = 3 where BDCODEMP = ? and BDCHAVE = ?",
                           {emp, chave});
        FListaOnlineEF.Add(
            "update or insert into QEF_EMP_TMOVSERSTATUS (BDCODEMP, BDCHAVE, BDORDEMSTATUS, BDCODUSU, "
            "BDCODTIPO, BDCODSTATUSLAN, BDJUSTIFICATIVA, BDDATASTATUS, BDHORA, BDREADONLY, BDCODORISTATUS, "
            "BDCODJUS) values (?, ?, 1, 0, 200, 3, 'Nota incompleta lançada pela folha de pagamento', "
            "current_date, substring(cast(current_time as varchar(20)) from 1 for 8), 'TRUE', 6, 25) "
            "matching (BDCODEMP, BDCHAVE, BDORDEMSTATUS)",
            {emp, chave});
    }
    Variant atvm;
    if (prLivro.CodAtvm >= 1)
        atvm = Variant(prLivro.CodAtvm);
    const bool comIss = s.PercIss > Currency() && s.BaseIss > Currency();
    FListaOnlineEF.Add(
        "update or insert into QEF_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB, BDCODNAT, "
        "BDCODATVM, BDBCISSSER, BDALIQREDISSSER, BDVLRISSSER) values (?, ?, ?, ?, ?, ?, ?, ?, ?) matching "
        "(BDCODEMP, BDCHAVE, BDORDEM)",
        {emp, chave, Variant(ordem), Variant(s.Valor), Variant(natureza), atvm,
         Variant(comIss ? s.BaseIss : Currency()), Variant(comIss ? s.PercIss : Currency()), Variant(s.Iss)});
    FListaOnlineEF.Add(
        "update or insert into QEF_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDVLRINSS, BDVLRIR, BDISSRET) values "
        "(?, ?, ?, ?, ?) matching (BDCODEMP, BDCHAVE)",
        {emp, chave, Variant(s.Inss), Variant(s.Irrf), Variant(s.Iss)});
    FListaOnlineEF.Add("update or insert into TOL_QEF_EMP_TSERAUTOFOLHA (BDORIGEM, BDCODEMP, BDCHAVEEF, BDORDEMEF, "
                       "BDCODTERRH, BDCHAVERH) values (?, ?, ?, ?, ?, ?) matching (BDCODEMP, BDCHAVEEF, BDORDEMEF, "
                       "BDCODTERRH, BDCHAVERH)",
                       {Variant(origem), emp, chave, Variant(ordem), Variant(s.CodTer), Variant(s.CodServ)});
}

TListaScript TCalculoAutonomoMGR::CommitCalcAutonomoScript() {
    TListaScript r;
    r.AddAll(std::move(FListaExclusao));
    r.AddAll(std::move(FInsertCalc));
    r.AddAll(std::move(FInsertVerbas));
    r.AddAll(std::move(FListaOnlineEF));
    return r;
}

void TCalculoAutonomoMGR::RollbackCalcAutonomo() {
    FListaExclusao.Clear();
    FInsertCalc.Clear();
    FInsertVerbas.Clear();
    FListaOnlineEF.Clear();
}

bool TCalculoAutonomoMGR::TemVerbaCongelada(int prEmp, int prTer, int prServ) {
    return !ConexaoAtual()
                ->Query("select first 1 1 from QRHF_BASE_ITEMS_CALCTERC where BDCODEMP = ? and BDCODTER = ? and "
                        "BDCODSERV = ? and (upper(BDIGNFORREFA) = 'TRUE' or upper(BDIGNFORREF) = 'TRUE' or "
                        "upper(BDIGNFORVAL) = 'TRUE')",
                        {Variant(prEmp), Variant(prTer), Variant(prServ)})
                .rows.empty();
}

} // namespace folha

namespace folha {

// --- re-posting ------------------------------------------------------------------------------------------------

std::string TCalculoAutonomoMGR::GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) {
    // The successor company, as when the service was stored: the participation-account company (SCP) whose
    // identification is the tax number of the service's taker, when the company posts by SCP and one is in
    // force in the period; else the company itself.
    const std::string fim =
        prDataFim.IsNull() ? "" : " and (SCP.BDDATAINICIAL is null or SCP.BDDATAINICIAL <= " + D(prDataFim) + ")";
    const std::string sucessora =
        "coalesce(case when coalesce(EMPREF.BDCONTABILIZASCP, 'FALSE') = 'TRUE' then (select first 1 "
        "SCP.BDCODEMPSCP from TEMPRESAS_SCP SCP where SCP.BDCODEMP = calc.BDCODEMP and SCP.BDIDENTIFICACAOSCP = "
        "TOMA.BDCNPJTOM" +
        fim + " and (SCP.BDDATAFINAL is null or SCP.BDDATAFINAL >= " + D(prDataIni) + ")) end, calc.BDCODEMP)";
    const std::string mes = "(select bdaaaamm from aaaamm(ser.bddataserv))";
    return "select calc.BDCODEMP, calc.BDCODTER bdcodcol, calc.BDCODSERV, cad.BDNOMTER bdnomcol, calc.BDDATASERV "
           "bddata, calc.BDLIQUIDO, ser.BDCODCENTRO bdplanoCC, ser.BDCODTPCC bdcodcc, cc.BDCTALON bdClassificacaoCC, "
           "'Serviço: ' || calc.BDCODSERV || ', Data: ' || lpad(cast(extract(day from ser.BDDATASERV) as varchar(2)), "
           "2, '0') || '/' || "
           "lpad(cast(extract(month from ser.BDDATASERV) as varchar(2)), 2, '0') || '/' || extract(year from "
           "ser.BDDATASERV) BDDESCAUX, "
           "coalesce(CLASSE.BDGRUPOCLA, 0) BDCLASSE, INCORP.BDCODEMPREENDIMENTO, " +
           sucessora + " BDCODEMPSUC, SER.BDDATACONTABILIZACAO, " + mes +
           " BDREF from QRHF_BASE_CALC_TERC calc join VW_QRH_BASE_TTERC cad on (calc.bdcodter = cad.bdcodter) join "
           "qrh_base_tservterc ser on (ser.bdcodter = calc.bdcodter and ser.bdcodemp = calc.bdcodemp and "
           "ser.bdcodserv = calc.bdcodserv) left join CENTROS_TPCC cc on (cc.bdcodcentro = ser.bdcodcentro and "
           "cc.bdcodtpcc = ser.bdcodtpcc) left join SP_QRHF_RETORNA_TOMADOR_AUT(" +
           SqlLiteral(Variant("BDCODEMP = " + S(prCodEmp))) + ", null, " + mes + ", " + D(prDataIni) +
           ") TOMA on (TOMA.BDCODEMP = calc.BDCODEMP and TOMA.BDCODTER = calc.BDCODTER and TOMA.BDCODSERV = "
           "calc.BDCODSERV) left join VW_QRH_BASE_TTERC_VINC TERCVINC on (TERCVINC.BDCODCOL = calc.bdcodter) left "
           "join QRH_BASE_TCLASSE CLASSE on (CLASSE.BDCODCLA = TERCVINC.BDCODCLA) left join "
           "SP_QRHF_CODEMPREENDIMENTO(calc.BDCODEMP, " +
           mes +
           ", TOMA.BDCODTPCC, cc.BDCODCENTRO) INCORP on (INCORP.BDCODEMP = calc.BDCODEMP) left join VW_TEMPRESAS_REF "
           "EMPREF on (EMPREF.BDCODEMP = CALC.BDCODEMP) ";
}

std::string TCalculoAutonomoMGR::GetSqlVerbas_Online(TDateTime, TDateTime, int, int prCodEmpSucessora) {
    return "select vcalc.bdcodemp, vcalc.bdcodter bdcodcol, vcalc.bdcodserv, vcalc.bdcodver, ver.bdtipocodver "
           "bdtipver, vcalc.bdvalor bdvalor, v.bddescver BDDESCVER, v.bdclaver BDCLASSVER, " +
           S(prCodEmpSucessora) +
           " as BDCODEMPSUC from QRHF_BASE_ITEMS_CALCTERC vcalc join QRHF_BASE_CALC_TERC calc on (calc.bdcodemp = "
           "vcalc.bdcodemp and calc.bdcodter = vcalc.bdcodter and calc.bdcodserv = vcalc.bdcodserv) join "
           "qrh_base_tservterc ser on (ser.bdcodter = calc.bdcodter and ser.bdcodemp = calc.bdcodemp and "
           "ser.bdcodserv = calc.bdcodserv) join VW_QRH_BASE_TTERC cad on (calc.bdcodter = cad.bdcodter) left join "
           "vw_qrh_base_tverbas_ref ver on (ver.bdcodver = vcalc.bdcodver) join qrh_base_tverbas v on (v.bdcodver = "
           "vcalc.bdcodver) ";
}

std::string TCalculoAutonomoMGR::GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int,
                                                     TInconsistencias_JOV *) {
    return " where ser.bdcodemp = " + S(prCodEmp) + " and ser.bddataserv >= " + D(prDataIni) +
           (prDataFim.IsNull() ? "" : " and ser.bddataserv <= " + D(prDataFim));
}

std::string TCalculoAutonomoMGR::GetWhereColab_Online() {
    return " and ser.bdcodter = " + S(RC_GetCodCol()) + " and ser.bdcodserv = " + S(FRC->FN("BDCODSERV").AsInteger());
}

std::vector<std::string> TCalculoAutonomoMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim,
                                                                            int prCodEmp, int, TInconsistencias_JOV *) {
    std::vector<std::string> r;
    for (const char *t : {"TOL_QRHF_EMP_TCALC_AUT", "TOL_QRHF_EMP_TVERBA_AUT"})
        r.push_back(std::string("delete from ") + t +
                    " x where exists (select * from qrh_base_tservterc s where x.bdcodemp = s.bdcodemp and x.bdcodter "
                    "= s.bdcodter and x.bdcodserv = s.bdcodserv and " +
                    ServicosDoPeriodo(prDataIni, prDataFim, prCodEmp) + ");");
    return r;
}

void TCalculoAutonomoMGR::ContabilizaClient() {
    TServicoCalculado s;
    s.CodEmp = RC_GetCodEmp();
    s.CodTer = RC_GetCodCol();
    s.CodServ = FRC->FN("BDCODSERV").AsInteger();
    s.Nome = FRC->FN("BDNOMCOL").AsString();
    s.DataServ = FRC->FN("BDDATA").AsDateTime();
    s.RefInss = RC_GetRef();
    s.Liquido = FRC->FN("BDLIQUIDO").AsCurrency();
    s.Classe = FRC->FN("BDCLASSE").AsInteger();
    const Variant contab = FRC->FN("BDDATACONTABILIZACAO").Value();
    s.DataContab = contab.IsNull() ? TDateTime() : contab.AsDateTime();
    for (FRCV->First(); !FRCV->Eof(); FRCV->Next()) {
        TItemServicoAutonomo i;
        i.Verba = FRCV->FN("BDCODVER").AsInteger();
        i.Descricao = FRCV->FN("BDDESCVER").AsString();
        i.Classificacao = FRCV->FN("BDCLASSVER").AsString();
        i.Valor = FRCV->FN("BDVALOR").AsCurrency();
        s.Itens.push_back(i);
    }
    FContabiliza->FTipoFol = "serviço de autônomo";
    FContabiliza->CriaLoteVerificacao();
    // The tax books post the service of a micro-entrepreneur they account for.
    if (TCalculoServicoAutonomo::ContabilizaNoFiscal(s.CodEmp, s.CodTer, s.CodServ)) {
        ++FNaoContabilizados;
        return;
    }
    if (!FConfOnline || FRefConfOnline != s.RefInss) {
        FConfOnline = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
        FConfOnline->SelectPlanoConfigEmp(s.CodEmp, 2, s.RefInss, true, 1, 0, true);
        FRefConfOnline = s.RefInss;
    }
    if (FConfOnline->Carregado())
        TCalculoServicoAutonomo::LancaServico(s, *FConfOnline, *FContabiliza);
}

} // namespace folha
