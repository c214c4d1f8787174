// The pay items of a vacation. Besides the month's ordinary assembly, the five include levels
// (union, company, cost centre, job function, employee) are read over the whole acquisition period up to
// the payment date: an item configured for the employee in any month of the period reaches the
// vacation, and an additional (classification 0.002) counts the months of the period it covered, which
// its vacation counterpart is proportioned by.
#include "payroll/vacation/uCalculo_Ferias.h"

#include "engine/uConsisteVerbas.h"
#include "foundation/uVerbasNivel.h"
#include "foundation/uVerbasSimCustoDBMGR.h"
#include "foundation/uVerbasSimEmpDBMGR.h"
#include "foundation/uVerbasSimFucDBMGR.h"
#include "foundation/uVerbasSimSindDBMGR.h"
#include "payroll/vacation/uSelecaoProvisao.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "platform/ombrel/uVerbasSimColMGR.h"

#include <algorithm>
#include <limits>

namespace folha {

namespace montagem_ferias {

int Coluna(TDAOFactory &prDAO, const char *prColuna) {
    return prDAO.FindField(prColuna) < 0 || prDAO.FN(prColuna).IsNull() ? 0 : prDAO.FN(prColuna).AsInteger();
}

std::string ColunaTexto(TDAOFactory &prDAO, const char *prColuna) {
    return prDAO.FindField(prColuna) < 0 ? std::string() : prDAO.FN(prColuna).AsString();
}

//! A configured date: each part not given (not positive) is the default date's (the day: the first);
//! a day the month does not have is the month's last day.
TDateTime DataConfigurada(int prDia, int prMes, int prAno, TDateTime prPadrao) {
    const int ano = prAno > 0 ? prAno : prPadrao.Year();
    const int mes = prMes > 0 && prMes <= 12 ? prMes : prPadrao.Month();
    const int dia = prDia > 0 ? prDia : 1;
    return TDateTime::EncodeDate(ano, mes, std::min(dia, DaysInMonth(ano, mes)));
}

//! The months from the month of prIni to the month of prFim, both included.
int MesesDoPeriodo(TDateTime prIni, TDateTime prFim) {
    return std::max(0, MesesEntre(prIni.Referencia(), prFim.Referencia()) + 1);
}

//! Calls prLinha for each row of the level under the key (BDDATAINI only orders the rows of a key).
template <class F>
void ParaCadaLinhaDaChave(TDAOFactory &prDAO, const std::string &prIndexFields, const std::vector<Variant> &prChave,
                          F &&prLinha) {
    std::vector<std::string> colunas;
    std::string chave;
    for (const std::string &c : SplitString(prIndexFields, ';'))
        if (!SameText(c, "BDDATAINI")) {
            colunas.push_back(c);
            chave += (chave.empty() ? "" : ";") + c;
        }
    if (colunas.size() != prChave.size() || prDAO.IsEmpty() || !prDAO.SearchNearest(chave, prChave))
        return;
    for (; !prDAO.Eof(); prDAO.Next()) {
        for (size_t i = 0; i < colunas.size(); ++i)
            if (prDAO.FN(colunas[i]).AsInteger() != prChave[i].AsInteger())
                return;
        prLinha();
    }
}

//! The employee's latest night-work setting up to prRef (incidence and percentage); the union's
//! percentage where the setting has the incidence without one. Leaves both as they were without a row.
void AdicionalNoturno(int prEmp, int prCol, int prSind, int prRef, int &prIncide, Currency &prPerc) {
    {
        TSQLMGR::Emprestimo q;
        q->CommandText("select first 1 COL.BDINCIDNOTURNOCOL, COL.BDPERCNOTURNOCOL from QRHF_EMP_TCOL_CALC COL "
                       "where COL.BDCODEMP = ? and COL.BDCODCOL = ? and COL.BDREFCOL <= ? and "
                       "COALESCE(COL.BDINCIDNOTURNOCOL, 0) <> 0 and COALESCE(COL.BDPERCNOTURNOCOL, 0) <> 0 "
                       "order by COL.BDREFCOL desc",
                       {Variant(prEmp), Variant(prCol), Variant(prRef)});
        if (!q->Eof()) {
            prIncide = q->FN("BDINCIDNOTURNOCOL").AsInteger();
            prPerc = q->FN("BDPERCNOTURNOCOL").AsCurrency();
        }
    }
    if (prIncide != 0 && prPerc.IsZero()) {
        TSQLMGR::Emprestimo q;
        q->CommandText("select first 1 SIND.BDPERCNOTST from QRH_BASE_TSINDTREF SIND where SIND.BDCODSINTRAB = ? "
                       "and SIND.BDREFST <= ? and COALESCE(SIND.BDPERCNOTST, 0) <> 0 order by SIND.BDREFST desc",
                       {Variant(prSind), Variant(prRef)});
        if (!q->Eof())
            prPerc = q->FN("BDPERCNOTST").AsCurrency();
    }
}

} // namespace montagem_ferias

bool TCalculo_Ferias::NivelDoPeriodoAquisitivo(const TDAOFactory *prDAO) const {
    return prDAO && (prDAO == FDAOTVSCOLAnt.get() || prDAO == FDAOTVSEMPAnt.get() || prDAO == FDAOTVSSINDAnt.get() ||
                     prDAO == FDAOTVSFUCAnt.get() || prDAO == FDAOTVSCCAnt.get());
}

template <class M, class F>
bool TCalculo_Ferias::LeNivelDoPeriodo(std::unique_ptr<M> &prDAO, const std::string &prChave, int prIni, int prFim,
                                       F &&prLe) {
    prDAO.reset(M::CreateMgr(nullptr, false));
    if (!FNiveisLidos) {
        prLe(*prDAO, prIni, prFim);
        return false;
    }
    auto it = FNiveisLidos->find(prChave);
    const bool lido = it != FNiveisLidos->end();
    if (!lido) {
        // Read once for the page by the same statement over every validity: each employee's window is
        // then taken from these rows, in the order the statement gave them.
        std::unique_ptr<M> todas(M::CreateMgr(nullptr, false));
        prLe(*todas, 0, std::numeric_limits<int>::max());
        TNivelLido n;
        n.linhas.reset(TSQLMGR::CreateMgr(nullptr));
        n.linhas->CloneCursor(*todas);
        n.indice = todas->IndexFieldNames();
        n.naUltima = !todas->IsEmpty() && todas->GetRecNo() == todas->RecordCount();
        it = FNiveisLidos->emplace(prChave, std::move(n)).first;
    }
    nivel::CarregaValidas(*it->second.linhas, *prDAO, prIni, prFim);
    prDAO->SetIndexFieldNames(it->second.indice);
    if (it->second.naUltima)
        prDAO->Last();
    return lido;
}

void TCalculo_Ferias::LeNiveisDaPagina(const std::string &prCodEmp, const std::string &prCodCol) {
    FNiveisLidos = std::make_shared<TNiveisLidos>();
    FVerbasColDaPagina.reset(TVerbasSimColMGR::CreateMgr(nullptr, false));
    FVerbasColDaPagina->SelectTodas(prCodEmp, prCodCol);
    FChaveNiveisDoPeriodo.clear();
}

void TCalculo_Ferias::SelecionaNiveisDoPeriodo(int prIni, int prFim) {
    const std::string chave = std::to_string(GetCODEMP()) + "/" + std::to_string(GetCODCOL()) + "/" +
                              std::to_string(GetCodSindicato()) + "/" + std::to_string(prIni) + "/" +
                              std::to_string(prFim);
    if (chave == FChaveNiveisDoPeriodo && FDAOTVSCOLAnt)
        return;
    FChaveNiveisDoPeriodo = chave;
    // Every employee's levels are read by the statements prepared for the first: the days and the union go
    // bound, the employee as a range of one code (which the connection binds), the company of the run as is.
    const std::string emp = "BDCODEMP = " + std::to_string(GetCODEMP());
    const std::string col = CondicaoDoColaborador(GetCODCOL());
    // The employee's own levels are his alone: read for him.
    FDAOTVSCOLAnt.reset(TVerbasSimColMGR::CreateMgr(nullptr, false));
    if (FVerbasColDaPagina)
        FDAOTVSCOLAnt->CarregaValidas(*FVerbasColDaPagina, GetCODEMP(), GetCODCOL(), prIni, prFim);
    else
        FDAOTVSCOLAnt->SelectCalc2(emp, col, prIni, prFim);
    LeNivelDoPeriodo(FDAOTVSEMPAnt, "emp/" + emp, prIni, prFim,
                     [&](TVerbasSimEmpMGR &d, int ini, int fim) { d.SelectCalc(emp, ini, fim); });
    LeNivelDoPeriodo(
        FDAOTVSSINDAnt, "sind/" + std::to_string(GetCodSindicato()), prIni, prFim,
        [&](TVerbasSimSindMGR &d, int ini, int fim) { d.SelectCalcSindicato(GetCodSindicato(), ini, fim); });
    // The companies' plan links are those of the month of the window's end, which the functions' reading
    // sets as the session's month: so does a reading kept.
    const int mes = nivel::Referencia(prFim);
    LeNivelDoPeriodo(FDAOTVSFUCAnt, "fuc/" + emp + "/" + std::to_string(mes), prIni, prFim,
                     [&](TVerbasSimFucMGR &d, int ini, int fim) { d.SelectCalc(emp, ini, fim, mes); });
    FDAOTVSFUCAnt->SetCompentencia(mes);
    FDAOTVSCCAnt.reset(TVerbasSimCustoMGR::CreateMgr(nullptr, false));
    if (FHaVerbasDeCentroDeCusto)
        FDAOTVSCCAnt->SelectCalc(emp, col, prIni, prFim);
}

void TCalculo_Ferias::MontaVerbas() {
    TCalculo::MontaVerbas();
    if (FEstaCalculandoMedias || !FVerbas || !FPerAquis || FPerAquis->FPerAquiIni.IsNull() || Eof())
        return;
    // The levels of the month give way to the same levels read over the acquisition period.
    for (int i = FVerbas->Count() - 1; i >= 0; --i) {
        const TOrVerba o = FVerbas->GetItem(i)->wOrVerba;
        if (o >= TOrVerba::tovSind && o <= TOrVerba::tovCol)
            FVerbas->Delete(i);
    }
    // Up to the payment date; without one, to the end of the enjoyment (or of the month calculated).
    TDateTime fim = GetDataPagamento();
    if (fim.IsNull())
        fim = !FPerAquis->FDataFimGozo.IsNull() ? FPerAquis->FDataFimGozo : UltimoDiaMes(FReferencia);
    SelecionaNiveisDoPeriodo(FPerAquis->FPerAquiIni.YYYYMMDD(), fim.YYYYMMDD());
    const Variant emp(GetCODEMP()), col(GetCODCOL());
    AdicionaVerbas(TOrVerba::tovSind, "BDCODSINTRAB;BDDATAINI", {Variant(GetCodSindicato())}, FDAOTVSSINDAnt.get(),
                   FVerbas, true);
    AdicionaVerbas(TOrVerba::tovEmp, "BDCODEMP;BDDATAINI", {emp}, FDAOTVSEMPAnt.get(), FVerbas, true);
    AdicionaVerbas(TOrVerba::tovCC, "BDCODEMP;BDCODCOL;BDDATAINI", {emp, col}, FDAOTVSCCAnt.get(), FVerbas, true);
    AdicionaVerbas(TOrVerba::tovFuc, "BDCODPLAFUC;BDCODTFUC;BDDATAINI",
                   {Variant(GetCodPlanoFuncao()), Variant(GetCodFuncao())}, FDAOTVSFUCAnt.get(), FVerbas, true);
    AdicionaVerbas(TOrVerba::tovCol, "BDCODEMP;BDCODCOL;BDDATAINI", {emp, col}, FDAOTVSCOLAnt.get(), FVerbas, true);
    consistencia::RetiraVerbasSemCadastro(*FVerbas, FInconsistencias, GetCODEMP(), GetCODCOL());
}

void TCalculo_Ferias::AdicionaVerbas(TOrVerba prOrVerba, const std::string &prIndexFields,
                                     const std::vector<Variant> &prChave, TDAOFactory *prDAO, TVerbasCalc *&prVerbas,
                                     bool prVerbasSim) {
    TCalculo::AdicionaVerbas(prOrVerba, prIndexFields, prChave, prDAO, prVerbas, prVerbasSim);
    // The month's own levels are the base's; the levels of the acquisition period add what follows.
    if (prVerbas && FPerAquis && NivelDoPeriodoAquisitivo(prDAO))
        AdicionaVerbasDoPeriodo(prOrVerba, prIndexFields, prChave, *prDAO, *prVerbas, prVerbasSim);
}

void TCalculo_Ferias::AdicionaVerbasDoPeriodo(TOrVerba prOrVerba, const std::string &prIndexFields,
                                              const std::vector<Variant> &prChave, TDAOFactory &prDAO,
                                              TVerbasCalc &prVerbas, bool prVerbasSim) {
    using namespace montagem_ferias;
    const TDateTime iniPer = FPerAquis->FPerAquiIni, fimPer = FPerAquis->FPerAquiFim;
    // Several rows of one additional add their months: it starts again from none.
    ParaCadaLinhaDaChave(prDAO, prIndexFields, prChave, [&] {
        TVerbaCalc *v = prVerbas.GetVerba(prDAO.FN("BDCODVER").AsInteger());
        if (v && v->ClaVer("0.002"))
            v->wPropAno = Currency();
    });
    int incideNot = 0;
    Currency percNot;
    const Currency doze = Currency::FromUnits(12);
    ParaCadaLinhaDaChave(prDAO, prIndexFields, prChave, [&] {
        const int codigo = prDAO.FN("BDCODVER").AsInteger();
        TVerbaCalc *v = prVerbasSim ? prVerbas.GetVerba(codigo) : nullptr;
        if (!v)
            v = prVerbas.AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(), prOrVerba, "");
        if (!v->ClaVer("0.002"))
            return;
        const auto formulas = [&] {
            if (prVerbasSim) {
                v->AplicaFormulasDaInclusao(ColunaTexto(prDAO, "BDFORMULAREFAUX"), ColunaTexto(prDAO, "BDFORMULAREF"),
                                            ColunaTexto(prDAO, "BDFORMULAVAL"));
            } else {
                v->wFormRef = ColunaTexto(prDAO, "BDFORMULAREF");
                v->SetwFormVal(ColunaTexto(prDAO, "BDFORMULAVAL"));
                v->wFeriasVNao = tabela::TextoParaBool(ColunaTexto(prDAO, "BDFERIASVN"));
                v->w13VNao = tabela::TextoParaBool(ColunaTexto(prDAO, "BD13VN"));
            }
        };
        // An item typed by hand keeps its amounts for the whole period.
        if (v->GetAlteradaManualmente()) {
            v->wProp = 12;
            formulas();
            return;
        }
        const int diaFim = Coluna(prDAO, "BDDIAFIM"), mesFim = Coluna(prDAO, "BDMESFIM"),
                  anoFim = Coluna(prDAO, "BDANOFIM");
        const TDateTime ini = std::max(
            DataConfigurada(Coluna(prDAO, "BDDIAINI"), Coluna(prDAO, "BDMESINI"), Coluna(prDAO, "BDANOINI"), iniPer),
            iniPer);
        const TDateTime fimConfigurado = DataConfigurada(diaFim, mesFim, anoFim, fimPer);
        TDateTime fim = UltimoDiaMes(fimConfigurado.Referencia());
        const bool adicionais = v->ClaVerNivelEm(4, {"0.002.0.0", "0.002.0.1"});
        const bool noturno = v->ClaVerNivel(4) == "0.002.0.2";
        const bool comFim = noturno && (diaFim > 0 || mesFim > 0 || anoFim > 0);
        bool alemDoPeriodo = false;
        if (fim > fimPer) {
            // Valid beyond the period: it covers the period's months up to the one before its last.
            fim = PrimeiroDiaMes(IncReferencia(fimPer.Referencia(), -1));
            alemDoPeriodo = adicionais;
        }
        const bool contaMeses = (fimPer > fim && !alemDoPeriodo) || comFim;
        if (contaMeses && !adicionais) {
            if (noturno) {
                AdicionalNoturno(GetCODEMP(), GetCODCOL(), GetCodSindicato(), FReferencia, incideNot, percNot);
                v->wIncideNot = incideNot;
                v->wPercAdicNot = percNot;
            }
            v->wPropAno = std::min(v->wPropAno + Currency::FromUnits(MesesDoPeriodo(ini, fim)), doze);
            v->wOrVerba = prOrVerba;
        } else if (!contaMeses) {
            v->wPropAno = doze;
        }
        formulas();
    });
}

} // namespace folha
