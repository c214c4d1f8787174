/*
 * Calculates salary advances employee by employee through the hooks of TCalculo, and stores them
 * as a batch. CreateDaoFactories loads the run's data for the advance dates, which must be set
 * before it. For each employee, BeforeCalcula decides whether there is anything to calculate,
 * AfterIniciaVariaveis gives the engine the form and amount, and AfterAddVerbasEspelho settles
 * which items are paid. PostCalculo then queues the advance with its settlement and expense, and
 * CommitCalculo or RollbackCalculo ends the batch. The write manager, the accounting, the
 * settlement rows and FDespesasLote hold one batch between them, so they must be emptied together.
 */
#include "payroll/other/advance/uCalculo_AdiantamentoSalario.h"

#include "engine/uBaixaAutomatica.h"
#include "engine/uFolhaNormalGravada.h"
#include "engine/uIntCalc.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uFichaIRRFMGR.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/other/advance/uAdSalarioDBMGR.h"
#include "payroll/other/advance/uQRHF_EMP_TPLANLANC_ADSALDBMGR.h"
#include "payroll/uDetalhePensoes.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

#include <cstdlib>

namespace folha {

namespace adsal {

//! Set by each run's context; the first question after it answers True.
bool FCalculandoAdtoSal = false;

//! An amount as the launch plan's formula texts show it: a point, no thousands separator, no trailing zeros.
std::string TextoLancamento(Currency c) {
    // Works on the absolute value and puts the sign back at the end. Otherwise -0.5 would lose it,
    // since its whole part is 0.
    std::string s = std::to_string(std::abs(c.Raw()) / Currency::Scale);
    const int64_t frac = std::abs(c.Raw()) % Currency::Scale;
    if (frac) {
        // Adding the scale and dropping the leading 1 keeps the zeros after the point. If the
        // scale were 10000, 0.05 would have a fraction of 500: 10500 gives "0500", trimmed to
        // "05", hence "0.05". The trimming loop ends because the fraction is not zero.
        std::string f = std::to_string(frac + Currency::Scale).substr(1);
        while (f.back() == '0')
            f.pop_back();
        s += "." + f;
    }
    return c.Raw() < 0 ? "-" + s : s;
}

void SomaNaFormula(std::string &prFormula, Currency prMontante) {
    const std::string texto = TextoLancamento(prMontante);
    prFormula = Trim(prFormula).empty() ? texto : prFormula + " + " + texto;
}

// The plan's flags are texts. A column the select did not bring reads as false.
bool Texto(TDAOFactory &d, const char *prColuna) {
    return d.FindField(prColuna) >= 0 && UpperCase(Trim(d.FN(prColuna).AsString())) == "TRUE";
}

//! "(BDCODEMP = 1)" and the like, or nothing: the term of a select of the run's rows.
std::string Termo(const std::string &prCond) { return Trim(prCond).empty() ? "" : " and (" + prCond + ")"; }

} // namespace adsal

TCalculo_AdiantamentoSalario::TCalculo_AdiantamentoSalario(TComponent *AOwner) : TCalculo(AOwner) {}

TCalculo_AdiantamentoSalario::~TCalculo_AdiantamentoSalario() = default;

// --- host settings and readings ------------------------------------------------------------------------

TDateTime TCalculo_AdiantamentoSalario::GetDataAd() {
    // An employee of class 2 may have an advance date of his own; without one, the general date
    // holds. Eof is tested first so that the class is asked only of a current row.
    // GetDataAdAmericano must keep the same condition, or the two forms would speak of different
    // dates.
    return !Eof() && GetClasse() == 2 && !FDataAdContr.IsNull() ? FDataAdContr : FDataAd;
}

std::string TCalculo_AdiantamentoSalario::GetDataAdAmericano() {
    return !Eof() && GetClasse() == 2 && !FDataAdContr.IsNull() ? FDataAdAmericanoContr : FDataAdAmericano;
}

// The flag belongs to the process, not to this object, and reading it clears it: a second question
// gets False until another run's context is created.
bool TCalculo_AdiantamentoSalario::EstaCalculandoAdtoSal() {
    const bool r = adsal::FCalculandoAdtoSal;
    adsal::FCalculandoAdtoSal = false;
    return r;
}

void TCalculo_AdiantamentoSalario::SetListaProcessoConciliado(std::unique_ptr<TListaProcessoConciliado> Value) {
    FListaProcessoConciliado = std::move(Value);
}

void TCalculo_AdiantamentoSalario::InicializaProcessoConciliado() { FListaProcessoConciliado.reset(); }

Currency TCalculo_AdiantamentoSalario::GetValorPERCADISAL(int prCodEmp, int prCodCol, int prReferencia) {
    // The latest row of the employee's calculation data at the month that states a percentage.
    Currency perc;
    // Tells a percentage stated as 0 from none stated: a stated 0 is returned and keeps the
    // company's percentage out.
    bool achou = false;
    ParaCadaLinhaDoColaborador(FRHF_COL_CALCMGR.get(), prCodEmp, prCodCol, [&](TDAOFactory &d) {
        // Each matching row overwrites the one before, so the result relies on the select's order
        // by BDREFCOL. With 40 at 202401, 50 at 202403 and 30 at 202405, month 202404 gives 50.
        if (d.FN("BDREFCOL").AsInteger() <= prReferencia) {
            perc = d.FN("BDPERCADISAL").AsCurrency();
            achou = true;
        }
    });
    if (achou)
        return perc;
    // Without a percentage of his own the employee is advanced the company's percentage of the month.
    if (FDAOEMP && FDAOEMP->SearchKeyRefEmp(prCodEmp) && FDAOEMP->FindField("BDPERCADSAL") >= 0)
        return FDAOEMP->FN("BDPERCADSAL").AsCurrency();
    // Neither the employee nor the company states a percentage.
    return Currency();
}

// With FBuscaPerc, the percentage and proportional forms take the registered percentage even when
// FValorAd was filled in. Without it, FValorAd is used and only a zero falls back to the
// registered percentage: 40 stays 40, while 0 becomes the employee's or the company's. With
// FBuscaPerc and an advance by value, FValorAd stands, even at zero.
Currency TCalculo_AdiantamentoSalario::PercentualOuValorDoColaborador() {
    if (FBuscaPerc && (FFormaAd == TTipoAdSal::tas_Percentual || FFormaAd == TTipoAdSal::tas_Proporcial))
        return GetValorPERCADISAL(GetCODEMP(), GetCODCOL(), FReferencia);
    if (!FBuscaPerc && FValorAd.IsZero())
        return GetValorPERCADISAL(GetCODEMP(), GetCODCOL(), FReferencia);
    return FValorAd;
}

// --- creation and context of a run ------------------------------------------------------------------------

bool TCalculo_AdiantamentoSalario::Inicializa() {
    // Clears what an earlier calculation left, including the expenses still queued for a batch.
    TCalculo::Inicializa();
    FValorParcelaMaximo = Currency();
    FDescCalculoParc.clear();
    FDespesasLote.clear();
    return true;
}

void TCalculo_AdiantamentoSalario::AfterCreate(TComponent *prOwner) {
    TCalculo::AfterCreate(prOwner);
    FBuscaPerc = false;
    FBuscaValorFixo = true;
    // The write manager and the settlement rows are created once with the object, not with each
    // run's context.
    FDAOAdiantamentoSalGravacao.reset(TAdSalarioMGR::CreateMgrGravacao(nullptr));
    FDAOBaixaAux.reset(TQRHF_EMP_TDADOSCALC_BAIXAMGR::CreateMgr(nullptr, true));
}

void TCalculo_AdiantamentoSalario::CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp,
                                                      const std::string &prCodCol, int prRefCalc, TDateTime prDatIni,
                                                      TDateTime prDatFim, const TParCalculo &prFiltroCalc) {
    TCalculo::CreateDaoFactories(prOwner, prCodEmp, prCodCol, prRefCalc, prDatIni, prDatFim, prFiltroCalc);
    FRecalcula = prFiltroCalc.wRecalcula;
    const std::string emp = TFolhaNormalMGR::CondicaoCodigos(prCodEmp, "BDCODEMP");
    const std::string col = TFolhaNormalMGR::CondicaoCodigos(prCodCol, "BDCODCOL");
    // The advances stored on the run's dates.
    FDAOAdiantamentoSal.reset(TAdSalarioMGR::CreateMgr(nullptr, false));
    // Both dates are searched because class 2 may be paid on a date of its own. When there is none
    // the general date is bound twice, so the text keeps its two parameters.
    FDAOAdiantamentoSal->CommandText("select * from QRHF_EMP_TADSAL where (BDDATAAD = ? or BDDATAAD = ?)" +
                                         adsal::Termo(emp) + adsal::Termo(col) +
                                         " order by BDCODEMP, BDCODCOL, BDDATAAD",
                                     {Variant(FDataAd), Variant(FDataAdContr.IsNull() ? FDataAd : FDataAdContr)});
    // The advance's launch plan of the month.
    auto *plano = TQRHF_EMP_TPLANLANC_ADSALMGR::CreateMgr(nullptr, false);
    // The member owns the manager from here on; the local pointer only gives access to SelectCalc.
    FDaoPlanilhaAdSal.reset(plano);
    plano->SelectCalc(emp, col, DataAmericana(FPriDiaRef), DataAmericana(FUltDiaRef));
    // The employees' own advance percentages, month by month.
    FRHF_COL_CALCMGR =
        std::make_unique<TDAOFactory>(nullptr, consts::dmFolhaEmpresaConsulta, "tbColCalcAdSal", "QRHF_EMP_TCOL_CALC");
    // GetValorPERCADISAL depends on this text: the order puts the latest month last, and leaving
    // out NULL keeps a row without a percentage from hiding an earlier one that has it.
    FRHF_COL_CALCMGR->CommandText("select BDCODEMP, BDCODCOL, BDREFCOL, BDPERCADISAL from QRHF_EMP_TCOL_CALC where "
                                  "BDPERCADISAL is not null" +
                                  adsal::Termo(emp) + adsal::Termo(col) + " order by BDCODEMP, BDCODCOL, BDREFCOL");
    // The salaries in force on the advance date.
    FDAOSalario = TRH_COLCON_CALCDIAMGR::CreateMgr();
    // Without an advance date, the salaries are those in force on the month's last day, the same
    // fallback CarregaCCData gets below.
    FDAOSalario->SelectSalarioPorData(emp, col,
                                      FDataAdAmericano.empty() ? DataAmericana(FUltDiaRef) : FDataAdAmericano);
    if (!FDAOVerbasFnFcMesAnt)
        FDAOVerbasFnFcMesAnt.reset(TFolhaNormalMGR::CreateMgr(nullptr, true));
    FDAOVerbasFnFcMesAnt->BuscaVerbasFnFcMesAnterior(prCodEmp, prCodCol, FReferencia);
    // Starts the batch empty, so whatever an earlier run queued must have been committed before a
    // new context is created.
    PrepareGravacao();
    CarregaCCData(prCodEmp, prCodCol, FDataAd.IsNull() ? FUltDiaRef : FDataAd);
    adsal::FCalculandoAdtoSal = true;
    MontaStruDetalhe();
}

// A new structure replaces the old one, so details of an earlier run do not reach this run's
// slips.
void TCalculo_AdiantamentoSalario::MontaStruDetalhe() { FDAODetalhe = detalhe_pensoes::CriaEstrutura(); }

void TCalculo_AdiantamentoSalario::AfterCalcula(bool prContinua) {
    TCalculo::AfterCalcula(prContinua);
    if (!prContinua || !FListaDepPensao || !FDAODetalhe || !FVerbas)
        return;
    // What each dependant receives of the advance, for the slip's detail.
    FDAODetalhe->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDREFFN;BDCODVER");
    // Without a company row for the employee, refHoras stays false.
    TEmpCalc *emp = GetDAOEmp();
    const bool refHoras = emp && emp->SearchKeyRefEmp(GetCODEMP()) && emp->GetRefHorEmp();
    detalhe_pensoes::Detalha(*FDAODetalhe, *FListaDepPensao, *FVerbas,
                             {GetCODEMP(), GetCODCOL(), FReferencia, refHoras});
}

// Releases only what the run reads. The write manager, the settlement rows and the queued expenses
// are left alone, so a batch not yet committed is not lost here.
void TCalculo_AdiantamentoSalario::FreeCalc() {
    TCalculo::FreeCalc();
    FDAOAdiantamentoSal.reset();
    FDaoPlanilhaAdSal.reset();
    FRHF_COL_CALCMGR.reset();
    FDAOVerbasFnFcMesAnt.reset();
    FDAODetalhe.reset();
    FDAOSalario.reset();
}

// Prefers the salary in force on the advance date; the base class answers only when that select
// has no salary for the employee.
std::optional<Currency> TCalculo_AdiantamentoSalario::SalarioVigenteDoCalculo(int prEmp, int prCol) {
    if (FDAOSalario)
        if (const std::optional<Currency> s = FDAOSalario->Salario(prEmp, prCol))
            return s;
    return TCalculo::SalarioVigenteDoCalculo(prEmp, prCol);
}

// The two conditions are ignored: the bases are selected for the current employee at his income
// tax month, so without a current row nothing is selected.
void TCalculo_AdiantamentoSalario::SelectDaoBasesIrMes(const std::string &, const std::string &) {
    if (FDAOBasesIRMes && !Eof())
        FDAOBasesIRMes->Select_Calculo_AdiantamentoSalarial(GetCODEMP(), GetCODCOL(), GetRefIRRF());
}

bool TCalculo_AdiantamentoSalario::TemVerbasCongeladas() {
    return FDAOAdiantamentoSal && FDAOAdiantamentoSal->TemVerbaCongelada(GetCODEMP(), GetCODCOL(), GetDataAd());
}

// When the advance carries no income tax the answer is an explicit zero, not an empty optional, so
// the caller receives a value, not the absence of one. The thirteenth-salary variant below keeps
// the same rule.
std::optional<Currency> TCalculo_AdiantamentoSalario::GetValorPrevidenciaPrivada() {
    return CalculaIR() ? TCalculo::GetValorPrevidenciaPrivada() : std::optional<Currency>(Currency());
}

std::optional<Currency> TCalculo_AdiantamentoSalario::GetValorPrevidenciaPrivada13() {
    return CalculaIR() ? TCalculo::GetValorPrevidenciaPrivada13() : std::optional<Currency>(Currency());
}

// --- the advance's items of the statutory roles -----------------------------------------------------------

namespace adsal {

// Zero stands for no item: it is returned without a current row or a company item table, and
// callers must test for it before using the code.
int VerbaDaEmpresa(TCalculo &prCalc, const std::string &prClassificacao) {
    if (!prCalc.FDAOVerbaEmp || prCalc.Eof())
        return 0;
    return prCalc.FDAOVerbaEmp->GetVerbaEmpresaPorClassificacao(
        prCalc.GetCODEMP(), prCalc.GetTipoColaborador(), prCalc.GetClasse(), false, prClassificacao, 0,
        prCalc.GetContratoIntermitente(), prCalc.GetIsAulista());
}

} // namespace adsal

// The advance carries income tax when the company's payment setting is 0; class 2 has a setting of
// its own. The search comes first because it positions the company's row that the settings are
// read from. With no row or no company, the answer is false.
bool TCalculo_AdiantamentoSalario::CalculaIR() {
    TEmpCalc *emp = FDAOEMP;
    if (!emp || Eof() || !emp->SearchKeyRefEmp(GetCODEMP()))
        return false;
    return (GetClasse() == 2 ? emp->GetPagEmpContr() : emp->GetPagEmp()) == 0;
}

int TCalculo_AdiantamentoSalario::GetVerbaIrNormal() { return adsal::VerbaDaEmpresa(*this, "9.010.1.5"); }

// Zero when the company does not round its advances, so no rounding item comes in.
int TCalculo_AdiantamentoSalario::GetVerbaArredProv() {
    TEmpCalc *emp = FDAOEMP;
    const bool arredonda = emp && !Eof() && emp->SearchKeyRefEmp(GetCODEMP()) && emp->GetArredondaAD();
    return arredonda ? adsal::VerbaDaEmpresa(*this, "9.001.0.1") : 0;
}

// Asks for the earnings item first, so a company that does not round gets neither item and the
// setting is tested in one place.
int TCalculo_AdiantamentoSalario::GetVerbaArredDesc() {
    return GetVerbaArredProv() ? adsal::VerbaDaEmpresa(*this, "9.001.1.1") : 0;
}

// --- hooks -------------------------------------------------------------------------------------------------

void TCalculo_AdiantamentoSalario::BeforeCalcula(bool &prContinua) {
    TCalculo::BeforeCalcula(prContinua);
    const TDateTime data = GetDataAd();
    // Looks for an advance stored on the employee's own date, which for class 2 may differ from
    // the run's.
    const bool gravado =
        FDAOAdiantamentoSal && FDAOAdiantamentoSal->SearchCalculo(GetCODEMP(), GetCODCOL(), data, DataAmericana(data));
    // A stored advance is left as it is unless the run asked to recalculate; in that case
    // PostCalculo stores the new one in its place.
    prContinua = !gravado || FRecalcula;
    if (!prContinua)
        return;
    // An employee admitted after the advance date has earned no part of the month's salary by it.
    const TDateTime admissao = GetDATAADMCOL();
    // Admission on the advance date itself still counts: for an advance of 15/03, someone admitted
    // on 15/03 is calculated and someone admitted on 16/03 is not.
    if (!admissao.IsNull() && admissao > data) {
        prContinua = false;
        // Reported as information, not as an error: being left out is an expected result for this
        // employee.
        if (FInconsistencias) {
            const std::string e = std::to_string(GetCODEMP()), c = std::to_string(GetCODCOL());
            FInconsistencias->Add_Informativo("Empresa: " + e + ", Colaborador: " + c + " - " + GetNOMCOL() +
                                                  ": admitido em " + FormatDateTime("dd/mm/yyyy", admissao) +
                                                  ", depois do adiantamento de " + FormatDateTime("dd/mm/yyyy", data) +
                                                  "; nada foi calculado.",
                                              TCategoriaInconsistencia{"Empresa: " + e, "Colaborador: " + c});
        }
        return;
    }
    // An employee who left by the advance date is paid what is his in the termination, not an advance.
    const auto desligado = ConexaoAtual()->Query("select max(BDDATARESCISAO) from QRH_EMP_TRESCISAO where BDCODEMP = "
                                                 "? and BDCODCOL = ? and BDDATARESCISAO <= ?",
                                                 {Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(data)});
    // An aggregate without group by returns one row even when nothing matched, with NULL in it, so
    // the NULL test is what tells that there was no termination. One on the advance date itself
    // also stops the calculation.
    if (!desligado.rows.empty() && !desligado.rows[0][0].IsNull()) {
        prContinua = false;
        if (FInconsistencias) {
            const std::string e = std::to_string(GetCODEMP()), c = std::to_string(GetCODCOL());
            FInconsistencias->Add_Informativo(
                "Empresa: " + e + ", Colaborador: " + c + " - " + GetNOMCOL() + ": desligado em " +
                    FormatDateTime("dd/mm/yyyy", desligado.rows[0][0].AsDateTime()) + ", antes do adiantamento de " +
                    FormatDateTime("dd/mm/yyyy", data) + "; nada foi calculado.",
                TCategoriaInconsistencia{"Empresa: " + e, "Colaborador: " + c});
        }
    }
}

// Looks up a range of one employee, first and last being the same code; an empty answer means that
// no normal payroll is in the way. True tells PostCalculo to store nothing.
bool TCalculo_AdiantamentoSalario::FolhaNormalGravadaRecusa() {
    // Asked only of an advance with something to pay: an employee the advance gives nothing is no reason
    // to fail the run. Stored whole or as the shares of its service takers.
    if (ColaboradoresComFolhaNormalGravada(GetCODEMP(), FReferencia, GetCODCOL(), GetCODCOL()).empty())
        return false;
    // The reason goes in as an error, unlike the informative notes of BeforeCalcula. The refusal
    // holds even when there is no list to write it to.
    if (FInconsistencias) {
        const std::string e = std::to_string(GetCODEMP()), c = std::to_string(GetCODCOL());
        FInconsistencias->Add_Erro("Empresa: " + e + ", Colaborador: " + c + " - " + GetNOMCOL() +
                                       ": a folha normal de " + FormatDateTime("mm/yyyy", PrimeiroDiaMes(FReferencia)) +
                                       " já está gravada e não descontaria este adiantamento; exclua-a antes de "
                                       "calcular o adiantamento.",
                                   TCategoriaInconsistencia{"Empresa: " + e, "Colaborador: " + c});
    }
    return true;
}

void TCalculo_AdiantamentoSalario::AfterIniciaVariaveis() {
    TCalculo::AfterIniciaVariaveis();
    TIntCalc *ic = GetIntCalc();
    if (!ic)
        return;
    // The engine receives the form as a plain number, next to the percentage or amount. The latter
    // is worked out for the current employee because each may have a percentage of his own.
    ic->FTipoAdSal = int(FFormaAd);
    ic->FPercValorAdSal = PercentualOuValorDoColaborador();
}

bool TCalculo_AdiantamentoSalario::ClasseDoAdiantamento(const TVerbaCalc &v, bool prCalcIR) {
    const std::string n2 = v.ClaVerNivel(2), n3 = v.ClaVerNivel(3), n4 = v.ClaVerNivel(4);
    if (prCalcIR)
        return n4 != "2.002.2.1" && (n2 == "2.002" || n3 == "2.001.1" || n4 == "2.003.0.0");
    return n2 == "2.001" || n3 == "2.001.1" || n4 == "2.002.2.1";
}

void TCalculo_AdiantamentoSalario::BeforeAddVerbasEspelho(TVerbasCalc *&prVerbas) {
    TCalculo::BeforeAddVerbasEspelho(prVerbas);
    VerificaVerbasNao(prVerbas, false);
}

void TCalculo_AdiantamentoSalario::AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) {
    TCalculo::AfterAddVerbasEspelho(prVerbas);
    if (!prVerbas)
        return;
    // The answer is kept for the whole step, so the item added for a commissioned employee and the
    // filter at the end follow the same rule.
    FCalcIR = CalculaIR();
    const bool ir = FCalcIR;
    // A commissioned employee has no salary item for the advance to mirror: the advance item of the
    // configuration is his all the same, worked out by its formula.
    if (GetTipoColaborador() == 3 && FDAOCalcVEsp) {
        const int codigo = FDAOCalcVEsp->GetVerbaPorClassificacao(int(GetTipoCalculo()), ir ? "2.002" : "2.001");
        // Code 0 means none is configured, and an item already in the list is not added twice. The
        // amounts start at zero for the formula to fill.
        if (codigo != 0 && !prVerbas->GetVerba(codigo))
            prVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovVerbEmp,
                               "");
    }
    // The plan's rows come in before the filter below, so an item launched there outside the
    // advance's classes is dropped too, unless it was altered by hand.
    AdicionaVerbasPlanilha(GetCODEMP(), GetCODCOL(), prVerbas);
    // Only the advance's classes are paid; an item frozen by hand stays.
    for (int i = 0; i < prVerbas->Count();) {
        // The index moves on only when an item is kept, because deleting one brings the next into
        // its place: removing B from A, B, C leaves C at index 1. The reference must not be used
        // after the deletion.
        const TVerbaCalc &v = *prVerbas->GetItem(i);
        if (!ClasseDoAdiantamento(v, ir) && !v.GetAlteradaManualmente())
            prVerbas->Delete(i);
        else
            ++i;
    }
}

// Merges the employee's launch plan rows into the items, creating those he lacks. Several rows may
// name the same item, and their amounts add up. A plan that has not been selected has no fields
// and adds nothing.
void TCalculo_AdiantamentoSalario::AdicionaVerbasPlanilha(int prEmp, int prCol, TVerbasCalc *prVerbas) {
    TDAOFactory *s = FDaoPlanilhaAdSal.get();
    if (!s || !prVerbas || s->FieldCount() == 0)
        return;
    const TDateTime primeiro = FPriDiaRef, ultimo = FUltDiaRef;
    ParaCadaLinhaDoColaborador(s, prEmp, prCol, [&](TDAOFactory &l) {
        const int codigo = l.FN("BDCODVER").AsInteger();
        const Currency ref = l.FN("BDREFLANC").AsCurrency(), valor = l.FN("BDVALLANC").AsCurrency();
        TVerbaCalc *v = prVerbas->GetVerba(codigo);
        if (!v) {
            v = prVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(),
                                   TOrVerba::tovPlanLanc, "");
            // A new item covers the whole month; one already in the list keeps its own interval,
            // which decides its days below.
            v->wDataIniInt = primeiro.YYYYMMDD();
            v->wDataFimInt = ultimo.YYYYMMDD();
        }
        // A value typed on the plan replaces the item's amounts; so does a row that zeroes it.
        const auto comoDigitado = [&] {
            // The origin doubles as a mark that the calculated amounts are already gone, so later
            // rows of the item add to the typed value and do not clear it again.
            v->wOrVerba = TOrVerba::tovPlanLancValor;
            v->wRef = v->wValor = Currency();
            v->wFormRef.clear();
            v->SetwFormVal("");
        };
        // Take an item calculated at 500 with plan rows of 100 and 50. The first row clears the
        // 500 and leaves 100, with formula "100". The second finds the mark and only adds, giving
        // 150 and "100 + 50".
        if (v->wOrVerba != TOrVerba::tovPlanLancValor) {
            v->wOrVerba = TOrVerba::tovPlanLanc;
            if (!valor.IsZero())
                comoDigitado();
        }
        // Zeroing also drops what earlier rows added, and then the row's own amounts go in: after
        // 150, a zeroing row with 80 leaves 80.
        if (adsal::Texto(l, "BDZERAR"))
            comoDigitado();
        // A reference without a value does not clear the item: 5 on the plan is added to the
        // reference it already has, so 10 becomes 15.
        if (!ref.IsZero()) {
            v->wRef += ref;
            adsal::SomaNaFormula(v->wFormRef, ref);
        }
        if (!valor.IsZero()) {
            v->wValor += valor;
            std::string f = v->wFormVal();
            adsal::SomaNaFormula(f, valor);
            v->SetwFormVal(f);
        }
        // These flags are overwritten, not accumulated, so the last row of the item decides them,
        // as it does the launch date.
        v->wIgFormRef = adsal::Texto(l, "BDREFCONGLANC");
        v->wIgFormVal = adsal::Texto(l, "BDVALCONGLANC");
        const TDateTime ini = v->GetDataIni(), fim = v->GetDataFim();
        // An interval different from the month counts its days with both ends included: from the
        // 1st to the 15th is 14 + 1 = 15. An item covering the whole month, or lacking a date,
        // takes the calculation's own proportion.
        if (!ini.IsNull() && !fim.IsNull() && (ini != primeiro || fim != ultimo))
            v->wProp = int(fim.DateNumber() - ini.DateNumber()) + 1;
        else
            v->wProp = FPropCalc;
        v->FDataLanc = l.FN("BDDATALANC").AsDateTime();
    });
}

// Keeps the engine's description of the instalment calculation in this object; without an engine
// the earlier text stays.
void TCalculo_AdiantamentoSalario::BeforeCalculaEstouro() {
    TCalculo::BeforeCalculaEstouro();
    if (TIntCalc *ic = GetIntCalc())
        FDescCalculoParc = ic->FDescrCalcPropAdSalParcela;
}

// --- storage ------------------------------------------------------------------------------------------------

void TCalculo_AdiantamentoSalario::PrepareGravacao() {
    if (FContabilizacao)
        FContabilizacao->FApenasClientDataSet = false;
    if (FDAOAdiantamentoSalGravacao)
        FDAOAdiantamentoSalGravacao->PrepareGravacao();
}

// Queues everything the employee's advance brings. Each step depends on the one before: an advance
// that was refused or not accepted leaves no settlement and no expense, which would otherwise pay
// something that was not stored.
void TCalculo_AdiantamentoSalario::PostCalculo() {
    if (!FDAOAdiantamentoSalGravacao)
        return;
    // The month's normal payroll already stored would not discount an advance paid after it.
    if (FolhaNormalGravadaRecusa())
        return;
    // The list and the accounting must be handed over before the posting, which adds its errors to
    // that list and answers false when it does.
    FDAOAdiantamentoSalGravacao->FInconsistencias = FInconsistencias;
    FDAOAdiantamentoSalGravacao->SetContabiliza(FContabilizacao.get());
    if (!FDAOAdiantamentoSalGravacao->PostCalculoAdSalario(this))
        return;
    TIntCalc *ic = GetIntCalc();
    // With no net pay there is nothing to settle, so neither a settlement nor an expense is
    // queued.
    const Currency liquido = ic ? ic->GetLiquido() : Currency();
    if (!FDAOBaixaAux || liquido.IsZero())
        return;
    FDAOBaixaAux->NovaLinha(GetCODEMP(), GetCODCOL(), FReferencia, 4, liquido);
    // Dated with the advance: two advances of a month are two payments, each leaving with its advance.
    FDAOBaixaAux->Edit();
    FDAOBaixaAux->SetDATA(GetDataAd());
    FDAOBaixaAux->Post();
    // Called after the date is posted, so that the row it receives already carries the date of the
    // advance.
    RegistraBaixaAutomatica(*this, *FDAOBaixaAux, FDAOAdiantamentoSalGravacao->GetCodPlanoOnline(*this), "bdCREDadsal");
    // One expense per employee, for the same net amount as the settlement and for a single month,
    // so both ends of the range are equal. It waits in FDespesasLote until CommitCalculo passes
    // the list on.
    TDadosProcessoConciliado d;
    d.TipoProcesso = 8;
    d.CodEmp = GetCODEMP();
    d.DataEmissao = WP_DATA_ATUAL();
    d.DataVencimento = GetDataPagamento();
    d.RefInicial = d.RefFinal = FReferencia;
    d.Valor = liquido;
    d.CodCol = GetCODCOL();
    d.GeraDespesa = true;
    FDespesasLote.push_back(d);
}

void TCalculo_AdiantamentoSalario::CommitCalculo() {
    if (!FDAOAdiantamentoSalGravacao)
        return;
    // The advance's statements are appended to the common list, so they are written along with the
    // accounting, the settlement and the expenses. The last argument gives the routine the way to
    // discard the batch.
    GravaLoteContabilizado(
        this, *FContabilizacao,
        [this](TListaScript &prLista) { prLista.AddAll(*FDAOAdiantamentoSalGravacao->CommitAdSalarioScript()); },
        FDAOBaixaAux.get(), FDespesasLote, FListaProcessoConciliado, [this] { RollbackCalculo(); });
}

// Empties every part of the batch. A settlement or an expense left behind would go out with the
// next batch, without the advance it belongs to.
void TCalculo_AdiantamentoSalario::RollbackCalculo() {
    if (FDAOAdiantamentoSalGravacao)
        FDAOAdiantamentoSalGravacao->RollbackAdSalario();
    if (FDAOBaixaAux)
        FDAOBaixaAux->DescartaLote();
    if (FContabilizacao)
        FContabilizacao->ClearContabilizacao();
    FDespesasLote.clear();
}

// Without a write manager the totals are a default structure, not an error.
TTotaisLote TCalculo_AdiantamentoSalario::TotaisDoLote() const {
    return FDAOAdiantamentoSalGravacao ? FDAOAdiantamentoSalGravacao->TotaisDoLote() : TTotaisLote{};
}

} // namespace folha
