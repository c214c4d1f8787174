/*
 * Calculates, shows, stores and deletes the normal payroll of a single employee. ExisteFolha and
 * CarregaFolha read the stored month; CalculaFolha and RecalculaFolha both go through Calcula,
 * which keeps the finished calculation in FCalculo. GravaFolha later stores that object, so it
 * must stay alive between calculating and saving. A signature of the stored month, taken on
 * loading, lets GravaFolha notice that the month changed in the meantime.
 */
#include "screens/calculo/uCalculoIndividualFolhaNormal.h"

#include "engine/uCalculo.h"
#include "engine/uVerbaFNDBMGR.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/normal/uHist_FolhaDetalheDBMGR.h"
#include "payroll/uTiposDeFolha.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

namespace {

const TTipoDeFolha &FolhaNormal() { return *TipoDeFolha("normal"); }

//! The screen is registered by name for the hosts.
struct Registra {
    // The constructor of this static object does the registering, so the screen is known by name
    // without any explicit call.
    Registra() {
        RegisterClass("TfrCalculoIndividualFolhaNormal",
                      [](TComponent *prOwner) -> std::unique_ptr<TfrPadraoCalc_Individual> {
                          return TfrPadraoCalc_Individual::Create<TfrCalculoIndividualFolhaNormal>(prOwner);
                      });
    }
} registra;

} // namespace

TfrCalculoIndividualFolhaNormal::TfrCalculoIndividualFolhaNormal(TComponent *prOwner)
    : TfrPadraoCalculo_Individual(prOwner), FDAOVerbasFN(TVerbaFNMGR::CreateMgr(nullptr)) {}

TfrCalculoIndividualFolhaNormal::~TfrCalculoIndividualFolhaNormal() {
    // A calculation still held when the screen closes is rolled back before it is released.
    if (FCalculo) {
        FCalculo->RollbackCalculo();
        FCalculo->FreeCalc();
    }
}

void TfrCalculoIndividualFolhaNormal::MontaInterfaceCalculo() { Caption = "Cálculo individual da folha normal"; }

TDAOFactory *TfrCalculoIndividualFolhaNormal::GetDAOVerbas() { return FDAOVerbasFN.get(); }

// Sums up the stored month as text, one piece per item with its code, its value and the net pay of
// the header. Items are sorted by code so that equal contents give equal texts. A header without
// items still gives a piece through the outer join, while a month that is not stored gives an
// empty text.
std::string TfrCalculoIndividualFolhaNormal::AssinaturaGravada() {
    const TQueryResult r = ConexaoAtual()->Query(
        "select I.BDCODVER, I.BDVALVFN, F.BDLIQUIDO from QRHF_EMP_TFOLHANORMAL F left join QRHF_EMP_TVERBAFN I on "
        "(I.BDCODEMP = F.BDCODEMP and I.BDCODCOL = F.BDCODCOL and I.BDREFFN = F.BDREFFN) where F.BDCODEMP = ? and "
        "F.BDCODCOL = ? and F.BDREFFN = ? and F.BDTAGFN is null order by I.BDCODVER",
        {Variant(edCODEMP.AsInteger()), Variant(edCODCOL.AsInteger()), Variant(fReferenciaCalculo())});
    std::string s;
    for (const auto &l : r.rows)
        s += l[0].AsString() + "=" + l[1].AsString() + ";" + l[2].AsString() + "|";
    return s;
}

bool TfrCalculoIndividualFolhaNormal::ExisteFolha() {
    // The signature is taken before the items are read. If another screen stores the month between
    // the two reads, the signature is the older one and GravaFolha refuses, instead of accepting
    // items that were never shown.
    FAssinatura = AssinaturaGravada();
    FAssinaturaLida = true;
    FDAOVerbasFN->Select_Verbas_CalcInd(edCODEMP.AsInteger(), edCODCOL.AsInteger(), fReferenciaCalculo());
    return !FDAOVerbasFN->Eof();
}

void TfrCalculoIndividualFolhaNormal::CarregaFolha() {
    // Goes back to the start of the set that ExisteFolha selected, which therefore has to run
    // first.
    FDAOVerbasFN->First();
    TfrPadraoCalculo_Individual::CarregaFolha();
    // The stored month's detail lines (instalments, alimony, vacation and complementary items paid with
    // it), which "Detalhado" shows under their items.
    std::unique_ptr<THist_FolhaDetalheMGR> detalhe(THist_FolhaDetalheMGR::CreateMgr(nullptr));
    detalhe->Select_ProcessoCalculo(edCODEMP.AsInteger(), edCODCOL.AsInteger(), fReferenciaCalculo());
    sgVerbas->CampoDetalhe = "BDDETALHE";
    sgVerbas->SetListaVerbasGridDetalhe(detalhe.get());
}

void TfrCalculoIndividualFolhaNormal::SaiDoCalculo() {
    if (FCalculo) {
        FCalculo->FreeCalc();
        FCalculo.reset();
    }
}

void TfrCalculoIndividualFolhaNormal::RollbackCalculo() {
    if (FCalculo)
        FCalculo->RollbackCalculo();
}

// prLista is both input and output: its items can steer the calculation, and at the end it holds
// the calculated ones. With prDaLista the list is calculated as it stands; without it the
// configured items are, with regard to frozen ones.
void TfrCalculoIndividualFolhaNormal::Calcula(TListaVerbasGrid &prLista, bool prDaLista) {
    // The previous calculation is released before its replacement is created, so that FCalculo
    // never refers to an older run.
    SaiDoCalculo();
    // The stored month's detail is not the new calculation's.
    sgVerbas->LimpaListaVerbasGridDetalhe();
    if (!FDonoCalculo)
        FDonoCalculo = std::make_unique<TComponent>(nullptr);
    InconsistenciasCalc.Clear();
    FCalculo.reset(FolhaNormal().CriaCalculo(FDonoCalculo.get()));
    FCalculo->SetInconsistencia(&InconsistenciasCalc);
    FCalculo->pGravaCalculo(true);
    const int emp = edCODEMP.AsInteger(), col = edCODCOL.AsInteger(), ref = fReferenciaCalculo();
    TParCalculo filtro;
    filtro.wRecalcula = true;
    FCalculo->Select_Calc(FDonoCalculo.get(), ref, "BDCODEMP = " + std::to_string(emp),
                          "BDCODCOL = " + std::to_string(col), nullptr, filtro, TDateTime(), TDateTime());
    FCalculo->First();
    // The employee has no place in this month's payroll. FCalculo stays set but at its end, which
    // is why the methods that read its current row also test Eof.
    if (FCalculo->Eof()) {
        prLista.Clear();
        DlgInfOk("O colaborador " + std::to_string(col) + " não entra na folha normal de " +
                 TDateTime_JOV::GetRefComBarras(ref) + ".");
        return;
    }
    // A new calculation keeps what the clerk froze: the configured items are learnt first, the frozen
    // ones laid over them, and the whole list calculated.
    bool temCongeladas = false;
    // One mark on one item is enough to take the two-pass way below.
    for (const auto &v : prLista)
        temCongeladas = temCongeladas || v->FIgnValorVerba || v->FIgnReferenciaVerba || v->FIgnRefAuxiliarVerba;
    // A null list runs the items the calculation finds itself; otherwise exactly the items given
    // are calculated.
    auto executa = [&](TListaVerbasGrid *prGrade) {
        TDAOFactory::ExecutaScriptTrans_StartTransaction();
        try {
            if (prGrade)
                FCalculo->ExecuteCalc(prGrade);
            else
                FCalculo->Execute();
        } catch (...) {
            TDAOFactory::ExecutaScriptTrans_Commit();
            throw;
        }
        TDAOFactory::ExecutaScriptTrans_Commit();
    };
    if (prDaLista)
        executa(&prLista);
    else if (!temCongeladas)
        executa(nullptr);
    else {
        // The first pass serves only to learn which items apply. If it yields 1, 5 and 9 and the
        // screen's list has 5 and 12, the second pass runs 1, 5 and 9 with 5 taken from the
        // screen; 12 is left out because the full list has no such item.
        executa(nullptr);
        TListaVerbasGrid completa;
        // The items are copied before the rollback, so the second pass does not depend on what the
        // rollback leaves in FVerbas.
        completa.Assign(*FCalculo->FVerbas);
        for (const auto &g : prLista)
            if (TVerbaGrid *v = completa.GetVerba(g->FCodVerba))
                v->Assign(*g);
        // The results of the first pass are undone and the calculation is set up and positioned
        // again, because the second pass runs on the same object.
        FCalculo->RollbackCalculo();
        FCalculo->PrepareGravacao();
        FCalculo->First();
        executa(&completa);
    }
    // Emptied only now, since the list was still the input of the runs above.
    prLista.Clear();
    prLista.Assign(*FCalculo->FVerbas);
    // The bases of the calculation on screen, as the stored header will keep them.
    auto &normal = dynamic_cast<TCalculo_FolhaNormal &>(*FCalculo);
    // Read after the final pass, so the bases agree with the items just put in the list. The cast
    // above throws std::bad_cast if the calculation is not a normal payroll one.
    const TResultadoFolhaNormal r = normal.MontaResultado();
    // Reset first because debit and credit further down are filled only when the calculation has
    // accounting; otherwise figures of an earlier calculation could remain.
    FBasesFolha.ZeraBasesFolha();
    FBasesFolha.FSalarioBase = r.SalBaseDiaFolha;
    FBasesFolha.FBaseINSSN = r.BaseINSS;
    FBasesFolha.FValorINSSN = r.ValINSS;
    FBasesFolha.FBaseINSS13 = r.BaseINSS13;
    FBasesFolha.FValorINSS13 = r.ValINSS13;
    FBasesFolha.FBaseINSSFeFol = r.BaseINSSFeFol;
    FBasesFolha.FValorINSSFeFol = r.ValINSSFeFol;
    FBasesFolha.FBaseFGTSN = r.BaseFGTS;
    FBasesFolha.FValorFGTSN = r.ValFGTS;
    FBasesFolha.FBaseFGTS13 = r.BaseFGTS13;
    FBasesFolha.FValorFGTS13 = r.ValFGTS13;
    FBasesFolha.FBaseFGTSFeFol = r.BaseFGTSFeFol;
    FBasesFolha.FValorFGTSFeFol = r.ValFGTSFeFol;
    FBasesFolha.FBaseIRN = r.BaseIR;
    FBasesFolha.FValorIRN = r.ValIR;
    FBasesFolha.FBaseIRFer = r.BaseIRFe;
    FBasesFolha.FValorIRFer = r.ValIRFe;
    FBasesFolha.FBaseIR13 = r.BaseIR13;
    FBasesFolha.FValorIR13 = r.ValIR13;
    FBasesFolha.FBaseSalFam = r.BaseSF;
    FBasesFolha.FValorSalFam = r.ValorSFVerba;
    FBasesFolha.FBaseRais = r.ValRais;
    // The result carries a single dependants' deduction, which is shown alike for the normal,
    // vacation and 13th salary tax.
    FBasesFolha.FValorDepN = FBasesFolha.FValorDepFer = FBasesFolha.FValorDep13 = r.DepIrCalc;
    // The reduction of the tax, which the bases consultation breaks down.
    FBasesFolha.FBaseIRBruta = r.BaseIRBruta;
    FBasesFolha.FBaseIR13Bruta = r.BaseIR13Bruta;
    FBasesFolha.FValorIRBruto = r.ValorIRBruto;
    FBasesFolha.FValorIR13Bruto = r.ValorIR13Bruto;
    FBasesFolha.FReducaoIR = r.ValorRedutor;
    FBasesFolha.FReducaoIR13 = r.Valor13Redutor;
    if (FCalculo->FContabilizacao) {
        // The total joins the plain and the batch amounts: 300 and 200 show as 500.
        FBasesFolha.FDebito = FCalculo->FContabilizacao->FValor_Debito + FCalculo->FContabilizacao->FValor_Debito_Lote;
        FBasesFolha.FCredito =
            FCalculo->FContabilizacao->FValor_Credito + FCalculo->FContabilizacao->FValor_Credito_Lote;
    }
}

void TfrCalculoIndividualFolhaNormal::CalculaFolha(TListaVerbasGrid &prLista) {
    TfrPadraoCalculo_Individual::CalculaFolha(prLista);
    // Passing false starts from the configured items, so values typed into items without a frozen
    // mark do not by themselves lead to a calculation of the list.
    Calcula(prLista, false);
}

void TfrCalculoIndividualFolhaNormal::RecalculaFolha(TListaVerbasGrid &prLista) {
    TfrPadraoCalculo_Individual::RecalculaFolha(prLista);
    // Passing true calculates the list exactly as the clerk left it, without looking up the
    // configured items.
    Calcula(prLista, true);
}

void TfrCalculoIndividualFolhaNormal::pFimContabilizacao() {
    TfrPadraoCalculo_Individual::pFimContabilizacao();
    // Without a current row there is nothing whose accounting could be checked, as after an
    // employee who does not enter the month.
    if (FCalculo && !FCalculo->Eof())
        pVerificaContabilizacao(*FCalculo, true);
}

// The list passed in is not read: what gets stored is the calculation in FCalculo. Without one,
// nothing happens.
void TfrCalculoIndividualFolhaNormal::GravaFolha(TListaVerbasGrid &) {
    if (!FCalculo)
        return;
    // The month as this screen saw it must still be the stored one (another host may have stored it).
    if (FAssinaturaLida && AssinaturaGravada() != FAssinatura)
        throw ECalculoAlteradoPorOutro("O cálculo do colaborador " + Trim(edCODCOL.Text) + " em " +
                                       TDateTime_JOV::GetRefComBarras(fReferenciaCalculo()) +
                                       " foi gravado ou excluído em outra tela depois que esta o abriu: nada foi "
                                       "gravado. Carregue-o de novo.");
    // If storing throws, the signatures below keep their values, so a new attempt is still
    // compared with the month as it was loaded.
    GravaLoteCalculo(*FCalculo);
    FAssinaturaAntes = FAssinatura;
    // Taken again from the tables, so that a second save from this screen is compared with its own
    // first save and not refused. FAssinaturaAntes keeps the one before it.
    FAssinatura = AssinaturaGravada();
}

void TfrCalculoIndividualFolhaNormal::ExcluiFolha() {
    const int emp = edCODEMP.AsInteger(), col = edCODCOL.AsInteger(), ref = fReferenciaCalculo();
    // The reason is recognised by how its text begins: rfind with position 0 matches only at the
    // start. Rewording that message where it is produced would make this method refuse closed
    // months.
    const std::string motivo = FolhaNormal().VerificaExclusao(emp, {col}, ref);
    // The closure of the month was settled when the screen loaded it; the other reasons stand.
    if (!motivo.empty() && motivo.rfind("Este período encontra-se fechado no eSocial", 0) != 0)
        throw EDadosInvalidos(motivo);
    FolhaNormal().Exclui(emp, {col}, ref);
}

// The calculation on screen gives the date if it has a current row. Otherwise it is the last day
// of the reference month, 29/02/2024 for 202402. Without a reference prData keeps the caller's
// value.
void TfrCalculoIndividualFolhaNormal::GetDataDePagamento(TDateTime &prData) {
    if (FCalculo && !FCalculo->Eof()) {
        prData = FCalculo->GetDataPagamento();
        return;
    }
    const int ref = fReferenciaCalculo();
    if (ref)
        prData = TDateTime::EncodeDate(ref / 100, ref % 100, DaysInMonth(ref / 100, ref % 100));
}

} // namespace folha
