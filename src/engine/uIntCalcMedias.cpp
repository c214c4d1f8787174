// What the interpreter does for the averages besides evaluating items: the launch-sheet items of the
// termination month take the formulas their pay items have in the included-item layers.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "platform/StringUtils.h"

#include <memory>

namespace folha {

namespace {

bool OrigemDePlanilha(TOrVerba o) {
    return o == TOrVerba::tovPlanLanc || o == TOrVerba::tovPlanLancRateio || o == TOrVerba::tovPlanLancValor ||
           o == TOrVerba::tovPlanLancRateioValor;
}

} // namespace

void TIntCalc::AtribuiFormulasDasVerbasSim() {
    TCalculo *c = FColCon;
    if (!c || !FVerbasCalc)
        return;
    // The layers are read into a list of blank items of the same codes: what a layer row gives is then
    // told apart from the register's own formulas, and a later layer overrides an earlier one.
    auto configuradas = std::make_unique<TVerbasCalc>(nullptr, c->GetDAOVerbaEmp());
    bool alguma = false;
    for (const auto &v : *FVerbasCalc)
        if (OrigemDePlanilha(v->wOrVerba) && !configuradas->GetVerba(v->wVerba)) {
            TVerbaCalc *b = configuradas->AddVerba(v->wVerba, {}, {}, {}, {}, {}, TOrVerba::tovNenhum, "");
            b->wFormRefAux.clear();
            b->wFormRef.clear();
            b->SetwFormVal("");
            alguma = true;
        }
    if (!alguma)
        return;
    TVerbasCalc *lista = configuradas.get();
    const Variant emp(c->GetCODEMP()), col(c->GetCODCOL());
    const bool rescisao = c->FReferencia > 0 &&
                          (c->GetDataRescisao_AAAAMM() == c->FReferencia || c->GetProjecaoAvisoNoMes()) &&
                          c->GetTransferencia() == 0;
    if (rescisao)
        c->AdicionaVerbas(TOrVerba::tovPRes, "bdCODPRES", {Variant(c->GetCodPRes())}, c->FDAOTVSPRES.get(), lista,
                          true);
    c->AdicionaVerbas(TOrVerba::tovSind, "BDCODSINTRAB;BDDATAINI", {Variant(c->GetCodSindicato())},
                      c->FDAOTVSSIND.get(), lista, true);
    c->AdicionaVerbas(TOrVerba::tovEmp, "BDCODEMP;BDDATAINI", {emp}, c->FDAOTVSEMP.get(), lista, true);
    c->AdicionaVerbas(TOrVerba::tovCol, "BDCODEMP;BDCODCOL;BDDATAINI", {emp, col}, c->FDAOTVSCOL.get(), lista, true);
    for (const auto &v : *FVerbasCalc) {
        const TVerbaCalc *conf = OrigemDePlanilha(v->wOrVerba) ? configuradas->GetVerba(v->wVerba) : nullptr;
        if (!conf)
            continue;
        if (!Trim(conf->wFormRefAux).empty())
            v->wFormRefAux = conf->wFormRefAux;
        if (!Trim(conf->wFormRef).empty())
            v->wFormRef = conf->wFormRef;
        if (!Trim(conf->wFormVal()).empty()) {
            v->SetwFormVal(conf->wFormVal());
            v->wFormInt = conf->wFormVal();
        }
    }
}

} // namespace folha
