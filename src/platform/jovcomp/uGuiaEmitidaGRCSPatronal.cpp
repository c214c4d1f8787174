#include "platform/jovcomp/uGuiaEmitidaGRCSPatronal.h"

#include "platform/jovcomp/uApuracaoGRCS.h"

#include "platform/StringUtils.h"

namespace folha {

TGuiaEmitidaGRCSPatronalMGR *TGuiaEmitidaGRCSPatronalMGR::CreateMgr(TComponent *prOwner, bool) {
    return new TGuiaEmitidaGRCSPatronalMGR(prOwner);
}

void TGuiaEmitidaGRCSPatronalMGR::pExecutaProcesso() {
    FDadosImpostos = std::make_unique<TSQLMGR>(nullptr);
    std::string empresas;
    if (FDaoSelect)
        for (FDaoSelect->First(); !FDaoSelect->Eof(); FDaoSelect->Next())
            empresas += (empresas.empty() ? "" : ",") + FDaoSelect->FieldByName("BDCODEMP").AsString();
    if (empresas.empty() || FFiltro.FCodImp == 0) {
        FDadosImpostos->CommandText("select first 0 BDCODEMP, cast(0 as numeric(18,4)) BDTOTAL from TEMPRESAS");
        return;
    }
    // The bracket of the table in force at the reference that holds the company's capital; an exact
    // decimal product rounded once to the cent.
    FDadosImpostos->CommandText(
        "select emp.BDCODEMP, cast(round(coalesce(emp.BDCAPITALSOCIAL, 0) * f.BDALIQSIND / 100 + "
        "f.BDPARCADICSIND, 2) as numeric(18,4)) BDTOTAL from TEMPRESAS emp join TIMPOSTO i on (i.BDCODIMP = " +
        std::to_string(FFiltro.FCodImp) +
        ") join QRHF_TABELAS_TCONTRSINDFAIX f on (f.BDCODCONTRSIND = i.BDCODCONTRSIND and f.BDREFCONTRSIND = "
        "(select max(g.BDREFCONTRSIND) from QRHF_TABELAS_TCONTRSINDFAIX g where g.BDCODCONTRSIND = "
        "i.BDCODCONTRSIND and g.BDREFCONTRSIND <= " +
        std::to_string(FFiltro.FReferenciaTela) +
        ") and coalesce(emp.BDCAPITALSOCIAL, 0) >= f.BDCLAINISIND and (f.BDCLAFIMSIND is null or "
        "coalesce(emp.BDCAPITALSOCIAL, 0) <= f.BDCLAFIMSIND)) where emp.BDCODEMP in (" +
        empresas + ") order by emp.BDCODEMP");
}

std::vector<TGuiaGRCSApurada> ApuraGRCSPatronal(int prCodEmp, int prCodImp, int prCompetencia) {
    std::vector<TGuiaGRCSApurada> guias;
    TComponent dono(nullptr);
    auto *impostos = new TSQLMGR(&dono);
    impostos->CommandText(
        "select distinct ei.BDCODIMP from TEMPRESAIMPOSTO ei join TIMPOSTO i on (i.BDCODIMP = "
        "ei.BDCODIMP) where i.BDDOCARRECADACAO = 13 and ei.BDCODEMP = " +
        std::to_string(prCodEmp) + " and ei.BDREFEMP <= " + std::to_string(prCompetencia) +
        " and (coalesce(ei.BDREFFIMIMP, 0) = 0 or ei.BDREFFIMIMP >= " + std::to_string(prCompetencia) + ")" +
        (prCodImp ? " and ei.BDCODIMP = " + std::to_string(prCodImp) : std::string()) + " order by 1");
    for (impostos->First(); !impostos->Eof(); impostos->Next()) {
        TComponent donoImp(nullptr);
        auto *m = TGuiaEmitidaGRCSPatronalMGR::CreateMgr(&donoImp, false);
        auto *empresa = new TSQLMGR(&donoImp);
        empresa->CommandText("select BDCODEMP from TEMPRESAS where BDCODEMP = " + std::to_string(prCodEmp));
        m->FTipoContribuicao = tcsEmpresa;
        m->FApenasApurar = true;
        m->FFiltro.SetFwImposto(impostos->FieldByName("BDCODIMP").AsInteger());
        m->FFiltro.FReferenciaTela = prCompetencia;
        m->FFiltro.FTipoPeriodo = taAnual;
        m->SetDaoSelect(empresa);
        m->pExecutaProcesso();
        for (m->FDadosImpostos->First(); !m->FDadosImpostos->Eof(); m->FDadosImpostos->Next())
            guias.push_back({m->FDadosImpostos->FieldByName("BDCODEMP").AsInteger(), m->FFiltro.FCodImp,
                             m->FDadosImpostos->FieldByName("BDTOTAL").AsCurrency()});
    }
    return guias;
}

} // namespace folha
