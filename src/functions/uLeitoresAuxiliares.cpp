// The employee's situations and absences over a window of months, for the functions that walk several
// months at once (the 13th-salary months of the year, the 36 months of the unemployment insurance). The
// calculation selects the situations of its own month only; these readers hold the employee's rows of
// the whole window, read once per interpreter and widened when a later walk reaches further.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uPeriodoAquisitivo.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <algorithm>

namespace folha {

namespace {

TDateTime Dia(int prYYYYMMDD) { return TDateTime::FromYYYYMMDD(prYYYYMMDD); }

} // namespace

void TIntCalc::SelecionaAuxiliares(int prIni, int prFim) {
    // Whole months, so that the day counts of any month the window touches find their rows.
    prIni = prIni / 100 * 100 + 1;
    prFim = UltimoDiaMes(prFim / 100).YYYYMMDD();
    const int emp = GetCODEMP(), col = GetCODCOL();
    const bool mesmo = FSelectAux && FDAOSitAux && FAuxEmp == emp && FAuxCol == col;
    if (mesmo && FAuxIni <= prIni && FAuxFim >= prFim)
        return;
    if (mesmo) { // a wider window keeps what the earlier walk read
        prIni = std::min(prIni, FAuxIni);
        prFim = std::max(prFim, FAuxFim);
    }
    // In a run over a selection the rows come from the selection's reading, one per page of employees.
    if (FColCon && FColCon->LeuSelecao()) {
        const TCalculo::TAuxiliaresSelecao &sel = FColCon->AuxiliaresDaSelecao(prIni, prFim);
        if (!FDAOSitAux)
            FDAOSitAux = std::make_unique<TDAOFactory>(nullptr, "dmFolhaConsulta", "tbSitAux", "QRH_EMP_TSITCOL");
        if (!FDAOFalAux)
            FDAOFalAux = std::make_unique<TDAOFactory>(nullptr, "dmFolhaConsulta", "tbFalAux", "QRH_EMP_TFALTAS_ITENS");
        FDAOSitAux->CarregaLinhas(sel.Situacoes.columns, TCalculo::LinhasDoColaborador(sel.Situacoes, emp, col));
        FDAOFalAux->CarregaLinhas(sel.Faltas.columns, TCalculo::LinhasDoColaborador(sel.Faltas, emp, col));
        FAuxEmp = emp, FAuxCol = col, FAuxIni = sel.Ini, FAuxFim = sel.Fim;
        FSelectAux = true;
        return;
    }
    LeSituacoesEFaltas(emp, col, prIni, prFim, FDAOSitAux, FDAOFalAux);
    FAuxEmp = emp, FAuxCol = col, FAuxIni = prIni, FAuxFim = prFim;
    FSelectAux = true;
}

void LeSituacoesEFaltas(int prEmp, int prCol, int prIni, int prFim, std::unique_ptr<TDAOFactory> &prSituacoes,
                        std::unique_ptr<TDAOFactory> &prFaltas) {
    const Variant vEmp(prEmp), vCol(prCol), vIni(Dia(prIni)), vFim(Dia(prFim));
    // Situations touching the window, with their kind's group (a kind not registered is "others") and
    // whether the kind is the extension of a maternity leave or suspends the contract.
    prSituacoes = std::make_unique<TDAOFactory>(nullptr, "dmFolhaConsulta", "tbSitAux", "QRH_EMP_TSITCOL");
    prSituacoes->CommandText("select S.BDCODEMP, S.BDCODCOL, S.BDCODSIT, S.BDDATAINISIT, S.BDDATAFIMSIT, "
                            "coalesce(P.BDGRUPOSIT, 11) BDGRUPOSIT, P.BDSALFAMSIT, P.BDVERBADESCONTO, "
                            "coalesce(P.BDPRORROGMATSIT, 'FALSE') BDPRORROGMATSIT, coalesce(P.BDSUSPENSAO, 'FALSE') BDSUSPENSAO "
                            "from QRH_EMP_TSITCOL S left join QRH_BASE_TPREPSIT P on (P.BDCODSIT = S.BDCODSIT) "
                            "where S.BDCODEMP = ? and S.BDCODCOL = ? and S.BDDATAINISIT <= ? "
                            "and (S.BDDATAFIMSIT is null or S.BDDATAFIMSIT >= ?) order by S.BDDATAINISIT, S.BDCODSIT",
                            {vEmp, vCol, vFim, vIni});
    // Whole-day absences of the window (late arrivals and early leaves are hours, not days).
    prFaltas = std::make_unique<TDAOFactory>(nullptr, "dmFolhaConsulta", "tbFalAux", "QRH_EMP_TFALTAS_ITENS");
    prFaltas->CommandText("select BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL from QRH_EMP_TFALTAS_ITENS "
                            "where BDCODEMP = ? and BDCODCOL = ? and BDDATAFAL between ? and ? and BDTIPOFAL in (1, 2) "
                            "order by BDDATAFAL",
                            {vEmp, vCol, vIni, vFim});
}

TDAOFactory *TIntCalc::SituacoesDoPeriodo(TDateTime prIni, TDateTime prFim) {
    // The absences of the window are read with it, whoever lends the situations.
    SelecionaAuxiliares(prIni.YYYYMMDD(), prFim.YYYYMMDD());
    TDAOFactory *daCalculo = FColCon ? FColCon->FDAOSitCol.get() : nullptr;
    if (FDAOSit && FDAOSit != daCalculo && FDAOSit != FDAOSitAux.get())
        return FDAOSit; // lent by a caller for this very purpose
    return FDAOSitAux.get();
}

int TIntCalc::FaltasNoMes(int prReferencia) {
    const int primeiro = prReferencia * 100 + 1, ultimo = UltimoDiaMes(prReferencia).YYYYMMDD();
    SelecionaAuxiliares(primeiro, ultimo);
    int dias = 0;
    for (FDAOFalAux->First(); !FDAOFalAux->Eof(); FDAOFalAux->Next()) {
        const int dia = FDAOFalAux->FN("BDDATAFAL").AsDateTime().YYYYMMDD();
        if (dia >= primeiro && dia <= ultimo)
            ++dias;
    }
    return dias;
}

} // namespace folha
