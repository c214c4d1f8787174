/*
 * Builds, adjusts and finally trims the list of payroll items of one employee for the month
 * FReferencia. MontaVerbas gathers the starting list, with AplicaLinhaPlanilha laying typed and
 * prepared rows over it. AfterAddVerbasEspelho then adds absences, advance, vacation and fixed
 * items, and on a termination copies in FVerbasPropResc, which AdicionaVerbasPropRescisao must
 * have filled before. LimpaVerbasZeradas drops certain items left at zero once values are
 * calculated. Items are mostly found by classification, and a code of 0 stands for a
 * classification without an item, which AchaOuAdiciona ignores.
 */
#include "payroll/normal/uCalculo_FolhaNormal.h"

#include "engine/uIntCalc.h"
#include "engine/uMedias.h"
#include "foundation/uCalcPeriodos.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/normal/uVerbaAdSalarioDBMGR.h"
#include "payroll/thirteenth/uCalculo_Complemento13Salario.h"
#include "payroll/thirteenth/uComp13SalDBMGR.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uUtilGlobal.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace folha {

namespace {

//! An amount as the formula texts show it: a point, no thousands separator, no trailing zeros.
std::string TextoLancamento(Currency c) {
    std::string s = std::to_string(std::abs(c.Raw()) / Currency::Scale);
    const int64_t frac = std::abs(c.Raw()) % Currency::Scale;
    if (frac) {
        // Adding the scale before dropping the first digit keeps the leading zeros of the
        // fraction. With a scale of 10000, 12.05 has the fraction 500, which becomes 10500, then
        // "0500" and, without its trailing zero digits, "05".
        std::string f = std::to_string(frac + Currency::Scale).substr(1);
        while (f.back() == '0')
            f.pop_back();
        s += "." + f;
    }
    // The sign is taken from the raw amount because the whole part was built from the absolute
    // value; for -0.5 that part is 0 and could not carry a sign.
    return c.Raw() < 0 ? "-" + s : s;
}

//! Appends an amount to a formula text as " + amount" (the amount alone when the text is empty).
void SomaNaFormula(std::string &prFormula, Currency prMontante) {
    const std::string texto = TextoLancamento(prMontante);
    // Starting from an empty text, 10 and then 2.5 give "10" and then "10 + 2.5".
    prFormula = Trim(prFormula).empty() ? texto : prFormula + " + " + texto;
}

//! Adds the item with every amount 0 unless its code is 0 or the list already holds it.
TVerbaCalc *AchaOuAdiciona(TVerbasCalc *prVerbas, int prCodigo, TOrVerba prOrigem) {
    // Callers pass the result of a classification search straight in, so code 0 must end here with
    // a null result. Callers that go on to use the item have to test for it.
    if (!prVerbas || prCodigo == 0)
        return nullptr;
    // An item already in the list comes back untouched, with its amounts and its own origin;
    // prOrigem counts only for a new item.
    if (TVerbaCalc *v = prVerbas->GetVerba(prCodigo))
        return v;
    return prVerbas->AddVerba(prCodigo, Currency(), Currency(), Currency(), Currency(), Currency(), prOrigem, "");
}

//! Removes every item of the list that the predicate picks.
template <class F> void RemoveVerbas(TVerbasCalc *prVerbas, F prRemove) {
    if (!prVerbas)
        return;
    // Runs from the last item to the first, since deleting an item shifts the ones after it and a
    // forward walk would skip the next one.
    for (int i = prVerbas->Count() - 1; i >= 0; --i)
        if (prRemove(*prVerbas->GetItem(i)))
            prVerbas->Delete(i);
}

// A column the query did not bring counts as false, so the same reading code serves result sets
// with different columns.
bool TextoBool(TDAOFactory &prDAO, const char *prColuna) {
    return prDAO.FindField(prColuna) >= 0 && tabela::TextoParaBool(prDAO.FN(prColuna).AsString());
}

// A column the query did not bring reads as 0, which the callers treat like a column that is not
// set.
int ColunaInteira(TDAOFactory &prDAO, const char *prColuna) {
    return prDAO.FindField(prColuna) >= 0 ? prDAO.FN(prColuna).AsInteger() : 0;
}

// Origin text put on items whose row has type code 203, both on the launch sheet and among the
// absences, when no origin text is there yet.
const char *const DescricaoPonto = " / Apuração do Ponto";

} // namespace

// --- assembly of the employee's items ------------------------------------------------------------------------

void TCalculo_FolhaNormal::MontaVerbas() {
    // Leaves the list alone while concurrent payrolls are being imported.
    if (EstaImportandoConcorrentes())
        return;
    // The base class fills the list first, and the sheet rows come after the vouchers, situations
    // and vacation discount. That order lets a typed row find the item already there and replace
    // or add to its amounts.
    TCalculo::MontaVerbas();
    const int emp = GetCODEMP(), col = GetCODCOL();
    AdicionaVerbasVales(emp, col, FVerbas);
    AdicionaVerbasSituacao(emp, col, FVerbas);
    // Vacation enjoyed before the termination beyond what its period gave is discounted.
    if (FLstPerAquisResc && DemitidoNoMes())
        for (int i = 0; i < FLstPerAquisResc->Count(); ++i)
            if (FeriasPagasAntesDaRescisao(emp, col, FLstPerAquisResc->GetPerAquis(i)))
                AdicionaVerbaDescontoFeriasPagasAnt(emp, col, FLstPerAquisResc->GetPerAquis(i), FVerbas);
    AdicionaVerbasPlanilha(emp, col, FVerbas);
    AdicionaVerbasPlanilhaTomador(emp, col, FVerbas);
    AdicionaVerbasFolhaComplementar(FVerbas);
    // Only earnings, deductions, termination and situation items and the system's own are calculated.
    RemoveVerbas(FVerbas, [](const TVerbaCalc &v) {
        const std::string nivel1 = v.ClaVerNivel(1);
        // Level 1 is the first part of the classification, so "7.010.1" is judged by "7". Whatever
        // the steps above brought in with another first part is dropped here, typed rows included.
        return nivel1 != "0" && nivel1 != "7" && nivel1 != "8" && nivel1 != "9";
    });
    // Added after the filter above, so this item is not subject to it.
    AdicionaVerbaIRFer(FVerbas);
}

// Adds the transport and meal voucher items when the employee receives them and the classification
// has an item. The amounts stay 0 for the calculation to fill, and an item already in the list is
// left as it is.
void TCalculo_FolhaNormal::AdicionaVerbasVales(int, int, TVerbasCalc *prVerbas) {
    const auto adiciona = [&](const char *prClasse, bool prRecebe) {
        const int codigo = GetVerbaPorClassificacao(prClasse);
        if (codigo <= 0 || !prRecebe || prVerbas->GetVerba(codigo))
            return;
        TVerbaCalc *v = prVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(),
                                           TOrVerba::tovVerbEmp, "");
        v->wProp = FPropCalc;
    };
    adiciona("0.008.0.0", GetCalcValeTransp());
    adiciona("0.008.0.2", GetCalcValeRefeicao());
}

int TCalculo_FolhaNormal::GetVerbaDesconto(TDAOFactory &prSit) { return ColunaInteira(prSit, "BDVERBADESCONTO"); }

int TCalculo_FolhaNormal::GetVerbaCarencia(TDAOFactory &prSit) { return ColunaInteira(prSit, "BDVERBACARENCIA"); }

// Each situation row of the month can bring two items, the discount and the waiting-period one.
// Code 0 means the situation has none, and an item shared by several rows is added once.
void TCalculo_FolhaNormal::AdicionaVerbasSituacao(int prEmp, int prCol, TVerbasCalc *prVerbas) {
    ParaCadaLinhaDoColaborador(FDAOSitMes.get(), prEmp, prCol, [&](TDAOFactory &s) {
        for (const int verba : {GetVerbaDesconto(s), GetVerbaCarencia(s)})
            if (verba != 0 && !prVerbas->GetVerba(verba))
                prVerbas->AddVerba(verba, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovPSit,
                                   "");
    });
}

bool TCalculo_FolhaNormal::FeriasPagasAntesDaRescisao(int prEmp, int prCol, const TPerAqui &prPerAqui) {
    // Paid, and enjoyed (or its allowance paid) within the acquisition period itself, by an employee
    // who leaves by reasons 103, 104 or 105.
    TSQLMGR::Emprestimo q;
    // The month comparison turns the end of the period into YYYYMM: an end on 10 May 2023 gives
    // 2023 * 100 + 5 = 202305, compared with the allowance's payment month. The inner join makes
    // the answer false for an employee without a termination record.
    q->CommandText("select FER.BDCODEMP, FER.BDCODCOL from QRH_EMP_TFERIAS FER inner join QRH_EMP_TRESCISAO RESC on "
                   "(RESC.BDCODEMP = FER.BDCODEMP and RESC.BDCODCOL = FER.BDCODCOL) where FER.BDCODEMP = ? and "
                   "FER.BDCODCOL = ? and FER.BDDATAPAGFE is not null and ((FER.BDINIPERGOZOFE <= "
                   "FER.BDFIMPERAQUISFE) or (FER.BDREFPAGABOFE <= extract(year from FER.BDFIMPERAQUISFE) * 100 + "
                   "extract(month from FER.BDFIMPERAQUISFE))) and FER.BDINIPERAQUISFE = ? and FER.BDFIMPERAQUISFE = ? "
                   "and RESC.BDCODPRES in (103, 104, 105)",
                   {Variant(prEmp), Variant(prCol), Variant(prPerAqui.FPerAquiIni), Variant(prPerAqui.FPerAquiFim)});
    return !q->IsEmpty();
}

// Runs once for each acquisition period that MontaVerbas selects, and adds to the same discount
// item each time. The excess days go to its reference and the vacation's earnings to its auxiliary
// reference.
void TCalculo_FolhaNormal::AdicionaVerbaDescontoFeriasPagasAnt(int prEmp, int prCol, const TPerAqui &prPerAqui,
                                                               TVerbasCalc *prVerbas) {
    if (!prVerbas)
        return;
    // The days given (enjoyed and sold) of the period against the days it gives.
    const Currency excesso =
        prPerAqui.FDiasFerias_Dado + prPerAqui.FDiasAbono_Dado - prPerAqui.FDiasDireitoFerPeriodoSP;
    // With 30 days given, none sold and 20 days of right, the excess is 10 and the discount goes
    // on. With 30 days of right it is 0 and nothing is added.
    if (excesso <= Currency())
        return;
    // The earnings of that vacation, and whether one third was among them.
    Currency valor;
    bool temUmTerco = false;
    TSQLMGR::Emprestimo itens;
    itens->CommandText("select BDCODVER, BDVALVRFE from QRHF_EMP_TVERBARFE where BDCODEMP = ? and BDCODCOL = ? and "
                       "BDCODFE = ? and BDINIPERAQUISFE = ?",
                       {Variant(prEmp), Variant(prCol), Variant(prPerAqui.FCodFerias), Variant(prPerAqui.FPerAquiIni)});
    for (itens->First(); !itens->Eof(); itens->Next()) {
        const auto dadosVerba = FDAOVerbaEmp ? FDAOVerbaEmp->GetDadosVerba(itens->FN("BDCODVER").AsInteger()) : nullptr;
        // Items unknown to the company's table and those whose TipoCodVer is not 0 stay out of the
        // sum.
        if (!dadosVerba || dadosVerba->TipoCodVer != 0)
            continue;
        valor += itens->FN("BDVALVRFE").AsCurrency();
        const std::string classe = dadosVerba->ClaVer.substr(0, 9);
        temUmTerco = temUmTerco || classe == "3.002.0.0" || classe == "3.004.0.0";
    }
    TSQLMGR::Emprestimo item;
    item->CommandText("select BDCODVER from QRHF_BASE_TVERBASEMP where BDCLASSIFVEREMP = ? and BDCODEMP = ?",
                      {Variant(std::string("7.011.0.0")), Variant(prEmp)});
    if (item->IsEmpty())
        return;
    // When the vacation's items held no one third, it is added here: earnings of 3000.00 become
    // 4000.00. This has to wait for the end of the loop, when the whole sum and the flag are
    // known.
    if (!temUmTerco)
        valor += Arredonda(valor / int64_t(3), 2);
    TVerbaCalc *v = prVerbas->GetVerba(item->FN("BDCODVER").AsInteger());
    if (!v) {
        v = prVerbas->AddVerba(item->FN("BDCODVER").AsInteger(), Currency(), Currency(), Currency(), Currency(),
                               Currency(), TOrVerba::tovVerbEmp, "");
        // Its amounts are those of the vacation: the formulas of the references do not run.
        v->wRefAuxiliarCalculada = v->wReferenciaCalculada = true;
    }
    v->wOrVerba = TOrVerba::tovVerbEmp;
    // Both amounts are added, not assigned, so a second period with excess joins the first: 10
    // days and then 5 leave a reference of 15.
    v->wRefAux += valor;
    v->wRef += excesso;
}

// Creates a new manager on each call and hands its ownership to FDAOCompPagaNaFN before selecting
// the complementary payrolls tied to this reference for the current employee.
void TCalculo_FolhaNormal::CarregaDAOCompPagaNaFN() {
    auto *comp = TFolhaComplementarMGR::CreateMgr(nullptr);
    FDAOCompPagaNaFN.reset(comp);
    comp->Select_RefVincFN("BDCODEMP = " + std::to_string(GetCODEMP()), "BDCODCOL = " + std::to_string(GetCODCOL()),
                           FReferencia);
}

// Reads again on each call and replaces the manager, so a pointer kept from an earlier call must
// not be used after the next one.
TDAOFactory *TCalculo_FolhaNormal::GetDAOCompPagaNaFN() {
    CarregaDAOCompPagaNaFN();
    return FDAOCompPagaNaFN.get();
}

// Sums the net of the employee's complementary payrolls linked to this month into one item. An
// item already in the list stops the method before any reading, and a sum of 0 adds nothing.
void TCalculo_FolhaNormal::AdicionaVerbasFolhaComplementar(TVerbasCalc *prVerbas) {
    const int codigo = GetVerbaPorClassificacao("0.400.6.0");
    if (!prVerbas || codigo == 0 || prVerbas->GetVerba(codigo))
        return;
    Currency liquido;
    TDAOFactory *comp = GetDAOCompPagaNaFN();
    for (comp->First(); !comp->Eof(); comp->Next())
        liquido += comp->FN("BDLIQUIDO").AsCurrency();
    if (!liquido.IsZero())
        prVerbas->AddVerba(codigo, liquido, Currency(), Currency(), Currency(), Currency(), TOrVerba::tovVerbEmp, "");
}

// Loads the two sources that AdicionaVerbasPlanilha and AdicionaVerbasPlanilhaTomador read later,
// so it must run before MontaVerbas. The prepared items are chosen by the reference, the sheet by
// the first and last day of the month.
void TCalculo_FolhaNormal::SelectPlanilhas(const std::string &prCondEmpresa, const std::string &prCondColaborador) {
    if (FDAOVerbasPrep)
        FDAOVerbasPrep->SelectCalc(prCondEmpresa, prCondColaborador, FReferencia);
    if (FDAOPlanLanc)
        FDAOPlanLanc->SelectCalc(prCondEmpresa, prCondColaborador, PrimeiroDiaMes(FReferencia),
                                 UltimoDiaMes(FReferencia));
}

namespace {

//! One row of the launch sheet or of the prepared items, as it is laid over the employee's item.
struct TLinhaPlanilha {
    int Verba = 0;
    Currency Referencia, Valor;
    // The two freeze flags end up in wIgFormRef and wIgFormVal of the item; Zerar wipes its
    // amounts before the row's own are added.
    bool Zerar = false, CongelaRef = false, CongelaVal = false;
    int CodTipo = 0;
    TDateTime DataLancamento;
};

} // namespace

// Lays each sheet row of the employee over the list. It needs SelectPlanilhas to have loaded the
// sheet; with no fields or no row for the employee it does nothing.
void TCalculo_FolhaNormal::AdicionaVerbasPlanilha(int prEmp, int prCol, TVerbasCalc *prVerbas) {
    TPlanLancMGR *s = FDAOPlanLanc.get();
    if (!s || !prVerbas || s->FieldCount() == 0 || !s->SearchKey("BDCODEMP;BDCODCOL", {Variant(prEmp), Variant(prCol)}))
        return;
    // SearchKey has just placed the reader on a row of this employee, and the date comes from that
    // row. The absences must be selected before the walk, since VerificaLancamentoFalta goes
    // through this result inside it.
    SelectLancamentoFalta(prEmp, prCol, s->FN("BDDATALANC").AsDateTime());
    ParaCadaLinhaDoColaborador(s, prEmp, prCol, [&](TDAOFactory &l) {
        TLinhaPlanilha linha;
        linha.Verba = l.FN("BDCODVER").AsInteger();
        linha.Referencia = Arredonda(l.FN("BDREFLANC").AsCurrency(), 2);
        linha.Valor = Arredonda(l.FN("BDVALLANC").AsCurrency(), 2);
        linha.Zerar = TextoBool(l, "BDZERAR");
        linha.CongelaRef = TextoBool(l, "BDREFCONGLANC");
        linha.CongelaVal = TextoBool(l, "BDVALCONGLANC");
        linha.CodTipo = ColunaInteira(l, "BDCODTIPO");
        linha.DataLancamento = l.FN("BDDATALANC").AsDateTime();
        TVerbaCalc *v =
            AplicaLinhaPlanilha(prVerbas, linha.Verba, linha.Referencia, linha.Valor, linha.Zerar, linha.CongelaRef,
                                linha.CongelaVal, linha.CodTipo, linha.DataLancamento, false);
        // An absence typed on the sheet is checked against the absence records, and a warning is
        // given when there is none.
        if (v && ComparaClassificacoes(v->ClaVerNivel(4), "0.007.0.0"))
            VerificaLancamentoFalta(prEmp, prCol, v->wVerba);
    });
}

// Prepared rows take the same path as the sheet rows with three fixed choices: they never ask for
// zeroing, they carry type 0 and so get no origin text, and their date is the first day of the
// row's own reference.
void TCalculo_FolhaNormal::AdicionaVerbasPlanilhaTomador(int prEmp, int prCol, TVerbasCalc *prVerbas) {
    if (!prVerbas)
        return;
    ParaCadaLinhaDoColaborador(FDAOVerbasPrep.get(), prEmp, prCol, [&](TDAOFactory &l) {
        const int ref = l.FN("BDREFERENCIA").AsInteger();
        AplicaLinhaPlanilha(prVerbas, l.FN("BDCODVER").AsInteger(), Arredonda(l.FN("BDREFVPFN").AsCurrency(), 2),
                            Arredonda(l.FN("BDVALVPFN").AsCurrency(), 2), false, TextoBool(l, "BDIGNREFVPFN"),
                            TextoBool(l, "BDIGNVALVPFN"), 0, PrimeiroDiaMes(ref), true);
    });
}

TVerbaCalc *TCalculo_FolhaNormal::AplicaLinhaPlanilha(TVerbasCalc *prVerbas, int prVerba, Currency prReferencia,
                                                      Currency prValor, bool prZerar, bool prCongelaRef,
                                                      bool prCongelaVal, int prCodTipo, TDateTime prDataLancamento,
                                                      bool prPreparada) {
    // There are two origins for each source. The second, with "Valor" in its name, also serves as
    // a mark that the item's amounts were already reset and that further rows must add to them.
    const TOrVerba origem = prPreparada ? TOrVerba::tovPlanLancRateio : TOrVerba::tovPlanLanc;
    const TOrVerba origemValor = prPreparada ? TOrVerba::tovPlanLancRateioValor : TOrVerba::tovPlanLancValor;
    const TDateTime primeiro = PrimeiroDiaMes(FReferencia), ultimo = UltimoDiaMes(FReferencia);
    // Rows with the same item code all land on one item, which is how several launches in the
    // month add up.
    TVerbaCalc *v = prVerbas->GetVerba(prVerba);
    if (!v) {
        v = prVerbas->AddVerba(prVerba, Currency(), Currency(), Currency(), Currency(), Currency(), origem, "");
        // A typed item covers the whole reference.
        v->wDataIniInt = primeiro.YYYYMMDD();
        v->wDataFimInt = ultimo.YYYYMMDD();
    }
    // A value typed on the sheet replaces the item's amounts, and their formulas, which no longer run:
    // the sheet's values are summed from zero and the formula texts show what was typed.
    const auto comoDigitado = [&] {
        v->wOrVerba = origemValor;
        v->wRef = v->wValor = Currency();
        v->wFormRef.clear();
        v->SetwFormVal("");
    };
    // The reset happens once for each item: values 100 and then 50 clear the item at the first row
    // and leave 150 with the text "100 + 50". If an earlier row brought a reference alone, the
    // first row with a value drops that reference. A row without a value leaves the item's
    // formulas in place.
    if (v->wOrVerba != origemValor) {
        v->wOrVerba = origem;
        if (!prValor.IsZero())
            comoDigitado();
        if (!prPreparada && Trim(v->wDescCompOrigemVerba).empty() && prCodTipo == 203)
            v->wDescCompOrigemVerba = DescricaoPonto;
    }
    // Applies to every row with the flag, even after earlier rows were summed. The row's own
    // reference and value are added afterwards, so they survive the wipe.
    if (prZerar)
        comoDigitado();
    // Times apply only when the company keeps references in hours and the item's reference is of
    // the hour type. Then 1.30 plus 0.45 is 1.5 + 0.75 = 2.25 hours, written back as 2.15; a plain
    // sum would give 1.75.
    const bool horas = FDAOEMP && FDAOEMP->GetRefHorEmp() && v->GetTipoRefVer() == TVerbaTipoRef::vtfHora;
    if (!prReferencia.IsZero()) {
        if (prPreparada)
            v->wFormRef = TextoLancamento(prReferencia);
        else
            SomaNaFormula(v->wFormRef, prReferencia);
        // References kept in hours (hh.mm) add up as times.
        v->wRef = horas ? ValorToHoras(HorasToValor(v->wRef) + HorasToValor(prReferencia)) : v->wRef + prReferencia;
        // Prepared rows show the total and sheet rows show the terms: 10 and then 5 read "15" here
        // and "10 + 5" on the sheet. The text must be set after the sum, and replaces the one
        // written above.
        if (prPreparada)
            v->wFormRef = TextoLancamento(v->wRef);
    }
    if (!prValor.IsZero()) {
        // The formula text is read, extended and set again as a whole; a value of 0 leaves both
        // the text and the amount as they are.
        std::string formula = v->wFormVal();
        SomaNaFormula(formula, prValor);
        v->SetwFormVal(formula);
        v->wValor += prValor;
    }
    // The freeze flags and the launch date are assigned on each row, so with several rows for one
    // item the last one decides.
    v->wIgFormRef = prCongelaRef;
    v->wIgFormVal = prCongelaVal;
    // An item with its own interval is proportional to its days, both ends included: from the 10th
    // to the 20th gives 11. An interval equal to the whole month, or a missing bound, takes the
    // employee's general proportion.
    const TDateTime ini = v->GetDataIni(), fim = v->GetDataFim();
    if (!ini.IsNull() && !fim.IsNull() && (ini != primeiro || fim != ultimo))
        v->wProp = int(fim.DateNumber() - ini.DateNumber()) + 1;
    else
        v->wProp = FPropCalc;
    v->FDataLanc = prDataLancamento;
    return v;
}

// Leaves the result in FDAOVerificaFal for VerificaLancamentoFalta; calling it for another
// employee or date replaces that result.
void TCalculo_FolhaNormal::SelectLancamentoFalta(int prEmp, int prCol, TDateTime prDataLancamento) {
    FDAOVerificaFal->CommandText("select * from QRH_EMP_TFALTAS_ITENS where BDCODEMP = ? and BDCODCOL = ? "
                                 "and BDDATAFAL = ? and BDTIPOFAL = 1",
                                 {Variant(prEmp), Variant(prCol), Variant(prDataLancamento)});
}

// Warns when the rows left by SelectLancamentoFalta hold none for this employee. It changes no
// item, and without an inconsistency list it has nothing to do.
void TCalculo_FolhaNormal::VerificaLancamentoFalta(int prEmp, int prCol, int prVerba) {
    if (!FInconsistencias)
        return;
    bool achou = false;
    for (FDAOVerificaFal->First(); !FDAOVerificaFal->Eof() && !achou; FDAOVerificaFal->Next())
        achou = FDAOVerificaFal->FN("BDCODEMP").AsInteger() == prEmp &&
                FDAOVerificaFal->FN("BDCODCOL").AsInteger() == prCol;
    if (!achou)
        FInconsistencias->Add_Atencao("Empresa: " + std::to_string(prEmp) + " Colaborador: " + std::to_string(prCol) +
                                      " Verba: " + std::to_string(prVerba) +
                                      " | Verbas de FALTAS lançadas na planilha NÃO serão consideradas para perda de "
                                      "período aquisitivo e/ou avos de 13º. Para isso as faltas devem ser lançadas no "
                                      "Lançamento de Faltas.");
}

// --- items made proportional by the termination -----------------------------------------------------------

namespace {

//! A validity bound built from the row's year, month and day where set, else from the period's date.
TDateTime DataDaLinha(TDAOFactory &prDAO, const char *prAno, const char *prMes, const char *prDia, TDateTime prPadrao) {
    // Each part falls back on its own, so a row with just a month set takes the year and day of
    // the default date.
    const int ano = ColunaInteira(prDAO, prAno) > 0 ? ColunaInteira(prDAO, prAno) : prPadrao.Year();
    const int mes = ColunaInteira(prDAO, prMes) > 0 ? ColunaInteira(prDAO, prMes) : prPadrao.Month();
    const int dia = ColunaInteira(prDAO, prDia) > 0 ? ColunaInteira(prDAO, prDia) : prPadrao.Day();
    // The day is cut to the length of the month, since a 31 combined with February 2023 would not
    // be a date; it becomes the 28th.
    return TDateTime::EncodeDate(ano, mes, std::min(dia, DaysInMonth(ano, mes)));
}

//! The additionals the employee had in the month prRef (YYYYMM): incidence and percentage of unhealthy,
//! dangerous and night work, each from the employee's latest month not after prRef that has both set
//! (0 when none); a night incidence without its percentage takes the union's of that month.
struct TAdicionaisPeriodo {
    int IncideIns = 0, IncidePer = 0, IncideNot = 0;
    Currency PercIns, PercPer, PercNot;
};

TAdicionaisPeriodo SetDadosDeAdicionais(int prEmp, int prCol, int prSindicato, int prRef) {
    TAdicionaisPeriodo a;
    const std::vector<Variant> chave{Variant(prEmp), Variant(prCol), Variant(prRef)};
    // Runs one query and takes the first row's incidence and percentage. Without a row both keep
    // the 0 they started with.
    const auto le = [&](const std::string &prSql, int &prIncide, Currency &prPerc) {
        const auto r = ConexaoAtual()->Query(prSql, chave);
        if (!r.rows.empty()) {
            prIncide = r.rows.at(0).at(0).AsInteger();
            prPerc = r.rows.at(0).at(1).AsCurrency();
        }
    };
    le("select first 1 COL.BDINCIDINSALUBCOL, COL.BDPERCINSALUBCOL from qrhf_emp_tcol_calc COL where COL.BDCODEMP = ? "
       "and COL.BDCODCOL = ? and COL.BDREFCOL <= ? and COALESCE(COL.BDINCIDINSALUBCOL,0) <> 0 and "
       "COALESCE(COL.BDPERCINSALUBCOL,0) <> 0 order by COL.BDREFCOL DESC",
       a.IncideIns, a.PercIns);
    le("select first 1 COL.BDINCIDPERICULCOL, COL.BDPERCPERCULCOL from qrhf_emp_tcol_calc COL where COL.BDCODEMP = ? "
       "and COL.BDCODCOL = ? and COL.BDREFCOL <= ? and COALESCE(COL.BDINCIDPERICULCOL,0) <> 0 and "
       "COALESCE(COL.BDPERCPERCULCOL,0) <> 0 order by COL.BDREFCOL DESC",
       a.IncidePer, a.PercPer);
    le("select first 1 COL.BDINCIDNOTURNOCOL, COL.BDPERCNOTURNOCOL from qrhf_emp_tcol_calc COL where COL.BDCODEMP = ? "
       "and COL.BDCODCOL = ? and COL.BDREFCOL <= ? and COALESCE(COL.BDINCIDNOTURNOCOL,0) <> 0 and "
       "COALESCE(COL.BDPERCNOTURNOCOL,0) <> 0 order by COL.BDREFCOL DESC",
       a.IncideNot, a.PercNot);
    if (a.IncideNot != 0 && a.PercNot.IsZero()) {
        const auto r = ConexaoAtual()->Query("select first 1 SIND.BDPERCNOTST from QRH_BASE_TSINDTREF SIND where "
                                             "SIND.BDCODSINTRAB = ? and SIND.BDREFST <= ? and "
                                             "COALESCE(SIND.BDPERCNOTST,0) <> 0 order by SIND.BDREFST DESC",
                                             {Variant(prSindicato), Variant(prRef)});
        if (!r.rows.empty())
            a.PercNot = r.rows.at(0).at(0).AsCurrency();
    }
    return a;
}

} // namespace

// Fills FVerbasPropResc with the mirrors of the employee's own items, first for each acquisition
// period and then for the 13th salary. AfterAddVerbasEspelho later copies from that list what the
// payroll does not have yet.
void TCalculo_FolhaNormal::AdicionaVerbasPropRescisao(TListPerAqui *prListaPerAquiResc) {
    TIntCalc *interpretador = GetIntCalc();
    if (!FVerbasPropResc || !interpretador)
        return;
    const int emp = GetCODEMP(), col = GetCODCOL();
    const TDateTime admissao = GetDATAADMCOL(), rescisao = GetDataRescisao();
    // Working list shared by all periods. Each run of the lambda below clears and refills it, so
    // its items must be passed to the mirror step before the next run.
    TVerbasCalc trabalho(nullptr, FDAOVerbaEmp);
    // The employee's own items valid in the period, each with the months of the period it covers.
    const auto itensDoPeriodo = [&](TDateTime prIni, TDateTime prFim, bool prDecimo) {
        trabalho.Clear();
        // The additionals in force in the month the period ends (the termination's, for the 13th salary).
        const TAdicionaisPeriodo adicionais =
            SetDadosDeAdicionais(emp, col, GetCodSindicato(), prFim.Year() * 100 + prFim.Month());
        std::unique_ptr<TVerbasSimColMGR> linhas(TVerbasSimColMGR::CreateMgr(nullptr));
        linhas->SelectCalcPropResc(emp, col, prIni.YYYYMMDD(), prFim.YYYYMMDD());
        for (linhas->First(); !linhas->Eof(); linhas->Next()) {
            TDAOFactory &l = *linhas;
            // The row's validity is cut to the period. Bounds the row leaves open take the
            // period's own dates, and a row that falls wholly outside is skipped by the test
            // below.
            const TDateTime ini = std::max(DataDaLinha(l, "BDANOINI", "BDMESINI", "BDDIAINI", prIni), prIni);
            const TDateTime fim = std::min(DataDaLinha(l, "BDANOFIM", "BDMESFIM", "BDDIAFIM", prFim), prFim);
            if (ini > prFim || fim < prIni)
                continue;
            TVerbaCalc *v = AchaOuAdiciona(&trabalho, l.FN("BDCODVER").AsInteger(), TOrVerba::tovCol);
            if (!v)
                continue;
            v->wOrVerba = TOrVerba::tovCol;
            v->wIncideIns = adicionais.IncideIns, v->wPercAdicIns = adicionais.PercIns;
            v->wIncidePer = adicionais.IncidePer, v->wPercAdicPer = adicionais.PercPer;
            v->wIncideNot = adicionais.IncideNot, v->wPercAdicNot = adicionais.PercNot;
            v->AplicaFormulasDaInclusao(l.FindField("BDFORMULAREFAUX") >= 0 ? l.FN("BDFORMULAREFAUX").AsString() : "",
                                        l.FN("BDFORMULAREF").AsString(), l.FN("BDFORMULAVAL").AsString());
            v->wDataIniInt = prIni.YYYYMMDD();
            v->wDataFimInt = prFim.YYYYMMDD();
            // Counts calendar months with both ends included, whatever the day: November 2022 to
            // February 2023 gives 4.
            int meses = (fim.Year() * 12 + fim.Month()) - (ini.Year() * 12 + ini.Month()) + 1;
            const std::string classe = l.FindField("BDCLAVER") >= 0 ? Trim(l.FN("BDCLAVER").AsString()) : "";
            // The classification ending in 0.2.001 counts as salary for vacation periods but not
            // for the 13th salary.
            const bool salario =
                classe == "0.002.0.0.001" || classe == "0.002.0.1.001" || (!prDecimo && classe == "0.002.0.2.001");
            // Salary items drop the count above when the row has a start year. An open end counts
            // as 12 months, and a closed one as the number of its final month.
            if (salario) {
                const int anoIni = ColunaInteira(l, "BDANOINI"), anoFim = ColunaInteira(l, "BDANOFIM");
                if (anoIni > 0 && anoFim == 0)
                    meses = 12;
                else if (anoIni > 0 && anoFim > 0)
                    meses = ColunaInteira(l, "BDMESFIM");
                // First day of the month after the item's end, used for its year. For a salary row
                // that starts in the admission year, admission in April and an end in October 2023
                // give 1 November 2023, the same year, so the 3 months before April come off: 12 -
                // 3 = 9.
                const TDateTime seguinte = fim.Month() == 12 ? TDateTime::EncodeDate(fim.Year() + 1, 1, 1)
                                                             : TDateTime::EncodeDate(fim.Year(), fim.Month() + 1, 1);
                if (!admissao.IsNull() && anoIni == admissao.Year() && admissao.Year() == seguinte.Year())
                    meses -= admissao.Month() - 1;
            }
            // Twelve is the ceiling, so an item that touches 13 calendar months, as a period
            // starting in mid-month does, still counts as a full year.
            v->wPropAno = Currency::FromUnits(std::min(meses, 12));
        }
    };
    TVerbasCalc *destino = FVerbasPropResc.get();
    if (prListaPerAquiResc)
        for (int i = 0; i < prListaPerAquiResc->Count(); ++i) {
            const TPerAqui &p = prListaPerAquiResc->GetPerAquis(i);
            itensDoPeriodo(p.FPerAquiIni, p.FPerAquiFim, false);
            // The kind of vacation picks the termination classification whose mirrors are wanted:
            // doubled, overdue or, for the remaining kinds, proportional.
            const char *classe = p.FTipoFerias == TTipoFerias::tfDobro      ? "7.032.1"
                                 : p.FTipoFerias == TTipoFerias::tfVencidas ? "7.030.1"
                                                                            : "7.010.1";
            for (const auto &v : trabalho)
                interpretador->DeveAdicionarEspelho(v.get(), destino, classe, v->wOrVerba);
        }
    // The vacation part above does not need the termination date; the 13th salary does, as its
    // period ends there.
    if (rescisao.IsNull())
        return;
    // Reference 202306 gives 1 January 2023. The 13th salary period starts there, or at the
    // admission when that came later in the year.
    const TDateTime janeiro = TDateTime::EncodeDate(FReferencia / 100, 1, 1);
    const TDateTime inicio = !admissao.IsNull() && admissao > janeiro ? admissao : janeiro;
    itensDoPeriodo(inicio, rescisao, true);
    for (const auto &v : trabalho) {
        v->wDataIniInt = inicio.YYYYMMDD();
        v->wDataFimInt = rescisao.YYYYMMDD();
        interpretador->DeveAdicionarEspelho(v.get(), destino, "7.050.1", v->wOrVerba);
    }
}

// --- after the mirror step -----------------------------------------------------------------------------------

void TCalculo_FolhaNormal::AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) {
    // The base class goes first, and the additions follow in an order that matters: what a
    // termination or a fulfilled notice must not pay is removed after the steps that may have
    // added it.
    TCalculo::AfterAddVerbasEspelho(prVerbas);
    AdicionaVerbasFaltas();
    AdicionaVerbasAdiantamento(prVerbas);
    AdicionaVerbasDiasFeriasMes(prVerbas);
    AdicionaVerbasVerdeAmarelo(prVerbas);

    // Vacation items are left out while concurrent payrolls are imported; the other additions
    // still run.
    if (!EstaImportandoConcorrentes())
        AdicionaVerbasFeriasMes(prVerbas);

    const bool demitido = DemitidoNoMes(), projecao = ProjecaoAvisoNoMes();
    if (demitido || projecao) {
        // An item the payroll already has wins over the proportional one. The rest go in as
        // copies, so FVerbasPropResc keeps its own items.
        if (FVerbasPropResc)
            for (const auto &v : *FVerbasPropResc)
                if (!FVerbas->GetVerba(v->wVerba))
                    FVerbas->AddCopyVerba(*v);
        // Comes after the copy so that its removals, such as the termination items of a
        // contributor, reach the copied items too.
        AjustaVerbasRescisao(prVerbas);
    }

    // Fixed company items of every payroll.
    AchaOuAdiciona(prVerbas, GetVerbaPorClassificacao(GetContratoIntermitente() ? "0.800.1.0" : "0.005.0.0"),
                   TOrVerba::tovVerbEmp);
    for (const char *classe : {"0.005.0.2", "0.005.0.1", "0.005.0.4", "0.005.0.5"})
        AchaOuAdiciona(prVerbas, GetVerbaPorClassificacao(classe), TOrVerba::tovVerbEmp);

    // Has to follow the copy and the adjustments, since it takes out notice, vacation and 13th
    // salary items that those steps may have put in the list.
    if (demitido || projecao)
        RetiraVerbasAvisoCumprido(prVerbas);

    // The last two digits of the reference are the month, so 202312 qualifies. An employee leaving
    // in December, or with a projected notice in it, gets no complement here.
    if (!demitido && !projecao && FReferencia % 100 == 12)
        AdicionaComplemento13(prVerbas);

    // These enter with every amount 0, and LimpaVerbasZeradas takes them out again if both value
    // and reference are still 0 after the calculation.
    for (const char *classe : {"0.855.0.0", "0.855.0.1"})
        AchaOuAdiciona(FVerbas, GetVerbaPorClassificacao(classe), TOrVerba::tovEmp);
}

// Passes each item of the salary advance, with its stored amounts, to the mirror step, which
// decides what enters the payroll. The advance's items themselves stay in the working list.
void TCalculo_FolhaNormal::AdicionaVerbasAdiantamento(TVerbasCalc *&prVerbas) {
    TIntCalc *interpretador = GetIntCalc();
    if (!interpretador)
        return;
    TVerbasCalc trabalho(nullptr, FDAOVerbaEmp);
    ParaCadaLinhaDoColaborador(FDAOVerbaAdSal.get(), GetCODEMP(), GetCODCOL(), [&](TDAOFactory &a) {
        TVerbaCalc *v = AchaOuAdiciona(&trabalho, a.FN("BDCODVER").AsInteger(), TOrVerba::tovCalculoAdSal);
        // Leaves just this row, not the method: the walk goes on with the next one. Items whose
        // first level is 9 are not mirrored.
        if (!v || v->ClaVerNivel(1) == "9")
            return;
        v->wRef = a.FN("BDREFVAD").AsCurrency();
        v->wRefAux = a.FN("BDREFAUXVAD").AsCurrency();
        v->wValor = a.FN("BDVALVAD").AsCurrency();
        interpretador->DeveAdicionarEspelho(v, prVerbas, "", TOrVerba::tovCalculoAdSal);
    });
}

// Sums the union and leave days of the vacations that belong to this reference. The amounts are
// not passed on; a sum other than 0 just makes the matching item enter the list.
void TCalculo_FolhaNormal::AdicionaVerbasDiasFeriasMes(TVerbasCalc *&prVerbas) {
    Currency diasSindicato, diasLicenca;
    ParaCadaLinhaDoColaborador(FDAOFeriasRef.get(), GetCODEMP(), GetCODCOL(), [&](TDAOFactory &f) {
        if (f.FN("BDREFFE").AsInteger() != FReferencia)
            return;
        if (f.FindField("BDDIASSINDFE") >= 0)
            diasSindicato += f.FN("BDDIASSINDFE").AsCurrency();
        if (f.FindField("BDDIASLICFE") >= 0)
            diasLicenca += f.FN("BDDIASLICFE").AsCurrency();
    });
    if (!diasLicenca.IsZero())
        AchaOuAdiciona(prVerbas, GetVerbaPorClassificacao("0.001.4.0"), TOrVerba::tovVerbEmp);
    if (!diasSindicato.IsZero())
        AchaOuAdiciona(prVerbas, GetVerbaAcordoFeriado(), TOrVerba::tovSind);
}

bool TCalculo_FolhaNormal::GetContratoVerdeAmarelo() { return ColunaLigada("BDCONTRATOVERDEAMARELO"); }

void TCalculo_FolhaNormal::AdicionaVerbasVerdeAmarelo(TVerbasCalc *&prVerbas) {
    if (!GetContratoVerdeAmarelo())
        return;
    for (const char *classe : {"0.900.0.0", "0.900.1.0", "0.900.2.0"})
        AchaOuAdiciona(prVerbas, GetVerbaPorClassificacao(classe), TOrVerba::tovVerbEmp);
    // A contract of category 107 did not agree to the monthly advance of the termination fine.
    if (GetCategoriaeSocial() != 107)
        AchaOuAdiciona(prVerbas, GetVerbaPorClassificacao("0.900.3.0"), TOrVerba::tovVerbEmp);
}

// Mirrors the items of the vacations in the month, much as the salary advance is handled. The
// field tests come first because the reader may not have been loaded with the employee columns.
void TCalculo_FolhaNormal::AdicionaVerbasFeriasMes(TVerbasCalc *&prVerbas) {
    TIntCalc *interpretador = GetIntCalc();
    TDAOFactory *ferias = FDAOVerbaRFe.get();
    if (!interpretador || !ferias || ferias->FieldCount() == 0 || ferias->FindField("BDCODEMP") < 0)
        return;
    const int emp = GetCODEMP(), col = GetCODCOL();
    TVerbasCalc trabalho(nullptr, FDAOVerbaEmp);
    bool temFerias = false;
    for (ferias->First(); !ferias->Eof(); ferias->Next()) {
        if (ferias->FN("BDCODEMP").AsInteger() != emp || ferias->FN("BDCODCOL").AsInteger() != col)
            continue;
        // Set before the item is judged, so an employee whose vacation rows are all skipped still
        // gets the vacation calculation item below.
        temFerias = true;
        TVerbaCalc *v = AchaOuAdiciona(&trabalho, ferias->FN("BDCODVER").AsInteger(), TOrVerba::tovCalculoFerias);
        if (!v || v->ClaVerNivel(1) == "9")
            continue;
        v->wRef = ferias->FN("BDREFVRFE").AsCurrency();
        v->wRefAux = ferias->FN("BDREFAUXVRFE").AsCurrency();
        v->wValor = ferias->FN("BDVALVRFE").AsCurrency();
        // The mirror step may move the reader: the walk goes on from this row.
        const int linha = ferias->GetRecNo();
        interpretador->DeveAdicionarEspelho(v, prVerbas, "", TOrVerba::tovCalculoFerias);
        ferias->SetRecNo(linha);
    }
    const int calculoFerias = GetVerbaPorClassificacao("0.190.0.0");
    if (temFerias && calculoFerias != 0 && !prVerbas->GetVerba(calculoFerias))
        prVerbas->AddVerba(calculoFerias, Currency(), Currency(), Currency(), Currency(), Currency(),
                           TOrVerba::tovEspelho, "cálculo de férias");
}

void TCalculo_FolhaNormal::RetiraVerbasAvisoCumprido(TVerbasCalc *&prVerbas) {
    TIntCalc *interpretador = GetIntCalc();
    if (!interpretador)
        return;
    // A notice the employee gave and works out (type 2, discounted when not worked) pays no notice,
    // no vacation and no 13th salary on it: the preparation has no indemnified vacation or 13th salary.
    const auto &preparacao = interpretador->PreparacaoRescisao();
    // The stored preparation is queried last: the cheaper tests leave first, and the database is
    // read only for a notice of type 2 whose initiative is not 1.
    if (!preparacao.Existe || preparacao.Iniciativa == 1 || preparacao.TipoAviso != 2 || GetFerias13IndenizadoPResc())
        return;
    RemoveVerbas(prVerbas,
                 [](const TVerbaCalc &v) { return v.ClaVer("7.020") || v.ClaVer("7.021") || v.ClaVer("7.060"); });
}

// An employee without a stored preparation counts as not having the indemnified vacation and 13th
// salary.
bool TCalculo_FolhaNormal::GetFerias13IndenizadoPResc() {
    const auto r = ConexaoAtual()->Query("select BDFERIAS13INDENIZADO from QRH_EMP_TRESCISAO_PREP where BDCODEMP = ? "
                                         "and BDCODCOL = ?",
                                         {Variant(GetCODEMP()), Variant(GetCODCOL())});
    return !r.rows.empty() && tabela::TextoParaBool(r.rows.at(0).at(0).AsString());
}

// Gives 0 when the union is not found, and AchaOuAdiciona then adds nothing.
int TCalculo_FolhaNormal::GetVerbaAcordoFeriado() {
    const auto r = ConexaoAtual()->Query("select BDVERBAACORDOFERIADO from QRH_BASE_TSINDTRAB where BDCODSINTRAB = ?",
                                         {Variant(GetCodSindicato())});
    return r.rows.empty() ? 0 : r.rows.at(0).at(0).AsInteger();
}

// Turns each absence of the month into a set of classifications and adds the matching items with
// amounts 0. Several absences of the same kind share one item.
void TCalculo_FolhaNormal::AdicionaVerbasFaltas() {
    const bool tem30 = GetVerbaPorClassificacao("0.007.3.0") != 0;
    ParaCadaLinhaDoColaborador(FDAOFaltasMes.get(), GetCODEMP(), GetCODCOL(), [&](TDAOFactory &f) {
        const int tipo = ColunaInteira(f, "BDTIPOFAL"), tipoDesc = ColunaInteira(f, "BDTIPODESCFAL");
        const int tipoDSR = ColunaInteira(f, "BDTIPODSRFAL");
        const bool indevida = TextoBool(f, "BDINDEVIDAFAL");
        const bool principal = tipo == 1 || (tipo == 2 && !tem30);
        const bool propria = tipo == 2 && tem30; // the company's own absence kind
        std::vector<const char *> classes;
        if (tipo == 0)
            classes.push_back(tipoDesc == 1 ? "0.007.1.1" : "0.007.1.0");
        else if (principal)
            classes.push_back(tipoDesc == 1 ? "0.007.0.1" : "0.007.0.0");
        else if (propria)
            classes.push_back("0.007.3.0");
        if (principal && indevida)
            classes.push_back(tipoDesc == 1 ? "0.715.0.1" : "0.715.0.0");
        if (principal) {
            classes.push_back("0.007.2.0");
            if (tipoDSR == 1)
                classes.push_back("0.007.2.1");
            if (indevida)
                classes.push_back(tipoDSR == 1 ? "0.715.2.1" : "0.715.2.0");
        } else if (propria) {
            classes.push_back("0.007.2.2");
        }
        // A classification without an item yields null and is passed over. The origin text goes
        // only on an item that has none, so an earlier origin is kept.
        for (const char *classe : classes) {
            TVerbaCalc *v = AchaOuAdiciona(FVerbas, GetVerbaPorClassificacao(classe), TOrVerba::tovFaltas);
            if (v && Trim(v->wDescCompOrigemVerba).empty() && ColunaInteira(f, "BDCODTIPO") == 203)
                v->wDescCompOrigemVerba = DescricaoPonto;
        }
    });
}

void TCalculo_FolhaNormal::AjustaVerbasRescisao(TVerbasCalc *&prVerbas) {
    // An item whose termination mirror is the balance of salary is paid by the termination, not here.
    if (FDAOCalcVEsp && FDAOCalcVEsp->FieldCount() > 0 && FDAOVerbaEmp)
        RemoveVerbas(FVerbas, [&](const TVerbaCalc &v) {
            // The search stops at the first mirror row of calculation type 9 for the item, and the
            // loop below goes on while both keys still match. It therefore relies on the rows
            // being ordered by type and item.
            if (!FDAOCalcVEsp->SearchKey("BDCODCTP;BDCODVER", {Variant(9), Variant(v.wVerba)}))
                return false;
            for (; !FDAOCalcVEsp->Eof() && FDAOCalcVEsp->FN("BDCODCTP").AsInteger() == 9 &&
                   FDAOCalcVEsp->FN("BDCODVER").AsInteger() == v.wVerba;
                 FDAOCalcVEsp->Next()) {
                auto dados = FDAOVerbaEmp->GetDadosVerba(FDAOCalcVEsp->FN("BDCODVERCVE").AsInteger());
                if (dados && dados->ClaVer.substr(0, 9) == "7.001.0.0" && DeveExcluirVerbaPorCausaDoEspelho(v.wVerba))
                    return true;
            }
            return false;
        });
    // The 13th salary (or its advance) already paid in the year is discounted from the termination's;
    // the first record of the employee decides which.
    const int pago = GetVerbaDesconto13JaPagoResc(), adiantado = GetVerbaDescontoAd13JaPagoResc();
    // Turns true only when a discount item really is in the list, so a company without that item
    // gets no difference item either.
    bool pago13 = false;
    // Each case removes the discount it does not use, so the paid 13th salary and its advance are
    // never both discounted, even if an earlier step had added the other item.
    switch (Decimo13PagoNoAno()) {
    case T13PagoNoAno::Salario:
        pago13 = AchaOuAdiciona(prVerbas, pago, TOrVerba::tovVerbEmp) != nullptr;
        prVerbas->DeleteVerba(adiantado);
        break;
    case T13PagoNoAno::Adiantamento:
        pago13 = AchaOuAdiciona(prVerbas, adiantado, TOrVerba::tovVerbEmp) != nullptr;
        prVerbas->DeleteVerba(pago);
        break;
    case T13PagoNoAno::Nenhum:
        prVerbas->DeleteVerba(pago);
        prVerbas->DeleteVerba(adiantado);
        break;
    }
    // A contributor (contract kind 1) has no termination items.
    if (GetContrCol() == 1)
        RemoveVerbas(FVerbas, [](const TVerbaCalc &v) { return v.ClaVerNivel(1) == "7"; });
    // The difference item goes along with the discount: present when one was added, removed
    // otherwise.
    if (pago13)
        AchaOuAdiciona(prVerbas, GetVerbaDiferencaPgto13Sal(), TOrVerba::tovVerbEmp);
    else
        prVerbas->DeleteVerba(GetVerbaDiferencaPgto13Sal());
    VerificaVerbasNao(prVerbas, true);
}

TCalculo_FolhaNormal::T13PagoNoAno TCalculo_FolhaNormal::Decimo13PagoNoAno() {
    // The stored 13th salary of the year, its line of the RAIS record, the stored advance of the year,
    // the advance's line of the RAIS record, in this order.
    const int ano = FReferencia / 100;
    // Covers January to December of the reference's year: reference 202306 gives 202301 to 202312.
    const std::vector<Variant> chave{Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(ano * 100 + 1),
                                     Variant(ano * 100 + 12)};
    // Asks just whether a row exists; the queries return the constant 1 and no amount is read.
    const auto tem = [&](const char *prSql, const std::vector<Variant> &prParams) {
        return !ConexaoAtual()->Query(prSql, prParams).rows.empty();
    };
    // The salary is tested before the advance, so an employee with both stored gets Salario. The
    // later queries run only when the earlier ones find nothing.
    if (tem("select first 1 1 from QRHF_EMP_T13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREF13 between ? and ?",
            chave) ||
        tem("select first 1 1 from QRHF_EMP_TFICHARAIS where BDCODEMP = ? and BDCODCOL = ? and BDREFFRAIS between ? "
            "and ? and BD13FRAIS <> 0",
            chave))
        return T13PagoNoAno::Salario;
    if (tem("select first 1 1 from QRHF_EMP_TA13SAL where BDCODEMP = ? and BDCODCOL = ? and BDANOA13 = ?",
            {Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(ano)}) ||
        tem("select first 1 1 from QRHF_EMP_TFICHARAIS where BDCODEMP = ? and BDCODCOL = ? and BDREFFRAIS between ? "
            "and ? and BDA13FRAIS <> 0",
            chave))
        return T13PagoNoAno::Adiantamento;
    return T13PagoNoAno::Nenhum;
}

// Runs the 13th salary complement for the employee and brings its net into the payroll as one
// item. It ends early when the company does not pay it this way or the employee is not in that
// calculation.
void TCalculo_FolhaNormal::AdicionaComplemento13(TVerbasCalc *&prVerbas) {
    if (!FCalculoComp13 || !FDAOEMP || !FDAOEMP->GetCalculaComp13())
        return;
    TCalculo_Complemento13Salario &comp = *FCalculoComp13;
    if (!comp.TemColaborador(GetCODEMP(), GetCODCOL()))
        return;
    // A complementary payroll pays only the difference to the stored complement, which it never stores.
    const bool complementar = GetIsFolhaComplementar();
    // The calculation object outlives this call, so the flag is set both ways each time. This and
    // the settings below must come before Execute, which works from them.
    comp.FDiferencaFC = complementar;
    if (complementar)
        comp.FRecalcula = true;
    // A complementary payroll hands over no accounting object, while a normal one shares its own
    // with the complement.
    comp.SetContabilizacaoPelaFN(complementar ? nullptr : FContabilizacao.get());
    comp.VerificaVerbasNaoFolhaNormal(FVerbasNao, FDAOCalcVEsp.get());
    comp.Execute();
    const Currency liquido = comp.GetLiquido();
    // A positive net always counts, 0 never does, and a negative one counts if
    // AceitaComp13Negativo allows it for the company and reference.
    const bool conta = liquido > Currency() || (liquido < Currency() && TComp13SalMGR::AceitaComp13Negativo(GetCODEMP(), FReferencia));
    if (!conta)
        return;
    const int q = GetVerbaPorClassificacao("0.210.4.0");
    // Reported as an error at this point, when there is a net to pay but no item to carry it; the
    // list stays unchanged.
    if (q == 0) {
        if (FInconsistencias)
            FInconsistencias->Add_Erro("A empresa está configurada para pagamento do complemento de 13º salário com "
                                       "a folha normal de dezembro, mas não existe verba configurada para o "
                                       "pagamento.");
        return;
    }
    TVerbaCalc *v = AchaOuAdiciona(prVerbas, q, TOrVerba::tovVerbEmp);
    // The net goes in as the reference and replaces whatever the item held. The value is cleared
    // and the ignore flags are switched off, so the item's formulas run and produce the value from
    // that reference.
    v->wRef = liquido;
    v->wValor = Currency();
    v->wIgFormRefAux = v->wIgFormRef = v->wIgFormVal = false;
    v->wProp = FPropCalc;
    v->wOrVerba = TOrVerba::tovVerbEmp;
}

// Finds a mirror of the item. With mirrors 20 and 30, in that order, a search for 0 gives 20 (the
// first one), a search for 30 gives 30 and a search for 40 gives 0.
int TCalculo_FolhaNormal::GetVerbaEspelho(int prCodVer, int prCodVerBusca) {
    if (!FDAOCalcVEsp || FDAOCalcVEsp->FieldCount() == 0)
        return 0;
    int espelho = 0;
    bool achou = false;
    for (FDAOCalcVEsp->First(); !FDAOCalcVEsp->Eof(); FDAOCalcVEsp->Next()) {
        if (FDAOCalcVEsp->FN("BDCODVER").AsInteger() != prCodVer)
            continue;
        const int cve = FDAOCalcVEsp->FN("BDCODVERCVE").AsInteger();
        if (!achou)
            espelho = cve, achou = true;
        if (prCodVerBusca == 0 || prCodVerBusca == espelho)
            return espelho;
        if (cve == prCodVerBusca)
            return prCodVerBusca;
    }
    return achou && (prCodVerBusca == 0 || prCodVerBusca == espelho) ? espelho : 0;
}

// --- after the interpreter -----------------------------------------------------------------------------------

void TCalculo_FolhaNormal::LimpaVerbasZeradas() {
    RemoveVerbas(FVerbas, [&](const TVerbaCalc &v) {
        // An item with a value, or one whose amounts are frozen, stays whatever its
        // classification. The tests below therefore see just unfrozen items at zero.
        if (!v.wValor.IsZero() || VerbaEstaCongelada(v.wVerba))
            return false;
        // Compared on the first three levels, so "8.001.2" takes in the whole branch below it.
        // Zero items of classifications named in none of these tests remain in the list.
        if (v.ClaVerNivelEm(3,
                            {"8.001.2", "8.005.2", "8.010.2", "8.020.2", "8.030.2", "8.040.2", "8.050.2", "8.055.2",
                             "8.080.2", "7.010.2", "7.020.2", "7.030.2", "7.032.2", "7.050.2", "7.060.2", "7.710.2"}))
            return true;
        if (v.ClaVerNivelEm(2, {"0.007", "7.021", "0.715"}))
            return true;
        if (v.ClaVerNivelEm(4, {"0.005.0.2", "0.005.0.1"})) {
            // The clerk sees the zero weekly rest among the items not considered.
            if (FVerbasNaoCons && !FVerbasNaoCons->GetVerba(v.wVerba)) {
                // The copy is made here because the item itself is deleted as soon as this
                // function answers true. An item already in that list is not copied twice.
                TVerbaCalc *copia = FVerbasNaoCons->AddCopyVerba(v);
                if (v.ClaVerNivel(4) == "0.005.0.2")
                    copia->wDescCompOrigemVerba = "Verba zerada";
            }
            return true;
        }
        if (v.ClaVerNivelEm(4, {"7.061.1.0", "0.100.4.1"}))
            return true;
        // This branch also needs a reference of 0: an item with a reference but no value is kept.
        return v.ClaVerNivel(2) == "0.855" && v.wRef.IsZero();
    });
}

} // namespace folha
