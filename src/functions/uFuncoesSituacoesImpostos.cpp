// The employee's situations that shape the taxes of the month: those on which a contributor's INSS is due
// on the whole of the GPS-base items, and those that suspend the contract.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uTabela.h"

namespace folha {

namespace {

int MesDe(const Variant &prData) { return prData.IsNull() ? 0 : prData.AsDateTime().Referencia(); }

//! A situation from month prIni to month prFim (0: open) touches the reference.
bool TocaOMes(int prIni, int prFim, int prReferencia) {
    return prIni <= prReferencia && (prFim == 0 || prFim >= prReferencia);
}

} // namespace

TDAOFactory *TIntCalc::SituacoesImpostos() {
    if (!FColCon || FColCon->Eof())
        return nullptr;
    const std::string chave =
        std::to_string(GetCODEMP()) + "/" + std::to_string(GetCODCOL()) + "/" + std::to_string(FReferencia);
    if (FDAOSitImpostos && FChaveSitImpostos == chave)
        return FDAOSitImpostos.get();
    if (!FDAOSitImpostos) // one set for the run, read again for each employee
        FDAOSitImpostos = std::make_shared<TDAOFactory>(nullptr, "", "tbSitImpostos", "VW_QRH_EMP_TSITCOL_IMPOSTOS");
    static const char *const colunas =
        "BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT, BDINSSINTSIT, BDSUSPENSAO";
    // The situations that touch the month.
    static const char *const noMes = "BDDATAINISIT <= ? and (BDDATAFIMSIT is null or BDDATAFIMSIT >= ?)";
    const Variant fim(UltimoDiaMes(FReferencia)), ini(TDateTime::FromYYYYMMDD(FReferencia * 100 + 1));
    if (FColCon->LeuSelecao()) { // read with the selection
        const TQueryResult &todas = FColCon->LeituraDaSelecao("VW_QRH_EMP_TSITCOL_IMPOSTOS", colunas, noMes, {fim, ini},
                                                              "BDDATAINISIT, BDCODSIT");
        FDAOSitImpostos->CarregaLinhas(todas.columns, TCalculo::LinhasDoColaborador(todas, GetCODEMP(), GetCODCOL()));
    } else
        FDAOSitImpostos->CommandText(std::string("select ") + colunas +
                                         " from VW_QRH_EMP_TSITCOL_IMPOSTOS where BDCODEMP = ? and BDCODCOL = ? and " +
                                         noMes + " order by BDDATAINISIT, BDCODSIT",
                                     {Variant(GetCODEMP()), Variant(GetCODCOL()), fim, ini});
    FChaveSitImpostos = chave;
    return FDAOSitImpostos.get();
}

bool TIntCalc::SituacaoINSSIntegral(Currency &prBase) {
    bool naoDesconta = false;
    TDAOFactory *sit = SituacoesImpostos();
    if (!sit || !FVerbasCalc)
        return naoDesconta;
    for (sit->First(); !sit->Eof(); sit->Next()) {
        if (!tabela::TextoParaBool(sit->FN("BDINSSINTSIT").AsString()))
            continue;
        const int ini = MesDe(sit->FN("BDDATAINISIT").Value()), fim = MesDe(sit->FN("BDDATAFIMSIT").Value());
        if (!TocaOMes(ini, fim, FReferencia))
            continue;
        for (const auto &v : *FVerbasCalc)
            if (v->GetINSSVer() == 0 && v->GetBaseGPSVer())
                prBase += v->GetSomaValor();
        // A situation that began before the month and goes past it leaves the whole month without INSS.
        naoDesconta = ini < FReferencia && (fim == 0 || fim > FReferencia);
    }
    return naoDesconta;
}

bool TIntCalc::TeveSuspensaoMes() {
    TDAOFactory *sit = SituacoesImpostos();
    if (!sit)
        return false;
    for (sit->First(); !sit->Eof(); sit->Next())
        if (TocaOMes(MesDe(sit->FN("BDDATAINISIT").Value()), MesDe(sit->FN("BDDATAFIMSIT").Value()), FReferencia))
            if (tabela::TextoParaBool(sit->FN("BDSUSPENSAO").AsString()))
                return true;
    return false;
}

} // namespace folha
