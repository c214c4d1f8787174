// The income tax of a grouped complementary payment. It is computed once over the months summed into the
// grouped interpreter and then apportioned back to every stored payroll of the months (employee-level
// payrolls and per-taker shares alike) by its share of the IR base: each share is rounded to cents and the
// last payroll takes what the others left, so the parts add up to the whole. The IR detail rows record how
// each payroll's part was reached. The alimony is apportioned the same way (uCalculo_FolhaComplementarAgrupadoPensao).
#include "engine/uIntCalc.h"
#include "engine/uQRHF_CALC_IR_DETALHAMENTODBMGR.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uVerbaGrid.h"
#include "payroll/complementary/uCalculo_FolhaComplementarAgrupado.h"
#include "payroll/complementary/uCalculo_FolhaComplementarAgrupadoIRApoio.h"
#include "payroll/complementary/uClasses_ComplementarAgrupado.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/complementary/uFolhaComplementarTomadorDBMGR.h"
#include "payroll/complementary/uQRHF_EMP_TFCTPENSAO_DEPDBMGR.h"
#include "payroll/complementary/uQRHF_EMP_TVERBAFCT_DETDBMGR.h"
#include "payroll/complementary/uRateioFolhaTomadorComplementar.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uDepPensaoMGR.h"
#include "platform/ombrel/uUtil_RH.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"
#include <string>
#include <vector>

#include <string>
#include <vector>

namespace folha {

using agrupado_ir::I;

// --- the IR kind of a payroll --------------------------------------------------------------------------------

TTipoCalculoIR TCalculo_FolhaComplementarAgrupado::TipoCalculoIR(TCalculo_FolhaComplementar *prCalc) {
    // Takes the month and payment date from the calculation and leaves the decision to
    // TipoCalculoIRCDS, so both entry points follow one rule.
    return TipoCalculoIRCDS(prCalc->RefFolhaNormal(), prCalc->DataPagFolhaComp());
}

TTipoCalculoIR TCalculo_FolhaComplementarAgrupado::TipoCalculoIRCDS(int prRefFN, TDateTime prDataPag) {
    // The year is cut from a YYYYMMDD number: 20240115 / 10000 is 2024. Month 202311 gives 2023,
    // so that payment is accumulated income unless FTipoFolhaSalva is 0. A null date counts as
    // year 0 and so differs from the year of any real month.
    const int ano_pagamento = prDataPag.IsNull() ? 0 : prDataPag.YYYYMMDD() / 10000;
    // Income of an earlier year is accumulated income unless the payroll stored for the month was taxed as
    // income of the year.
    if (ano_pagamento != prRefFN / 100 && FTipoFolhaSalva != 0)
        return TTipoCalculoIR::tcirRRA;
    return TTipoCalculoIR::tcirNormal;
}

// --- sums of IR-incident items --------------------------------------------------------------------------------

namespace agrupado_ir {

// Adds the items of one incidence kind: discounts lower the sum, anything else raises it. A
// missing list gives zero. With 1000.00 of income and a 100.00 legal discount the result is
// 900.00, or 1000.00 when prSemDeducoes is set.
Currency SomaGrid(const TListaVerbasGrid *prLista, TVerbaIncidencia prIncidencia, bool prSemDeducoes) {
    Currency soma;
    if (!prLista)
        return soma;
    for (int i = 0; i < prLista->Count(); ++i) {
        const TVerbaGrid &v = *prLista->Get(i);
        if (v.FIncidIR != prIncidencia)
            continue;
        const bool desconto = v.FTipoCodVerba == TVerbaProvDesc::vpdDesconto ||
                              v.FTipoCodVerba == TVerbaProvDesc::vpdOutrosDescontos;
        // With the simplified discount the legal deductions of the year's months do not lower the base.
        if (prSemDeducoes && v.FTipoCodVerba == TVerbaProvDesc::vpdDesconto && v.FRRA != 1)
            continue;
        // Each value becomes Currency before it is added, so the sum is not accumulated in
        // floating point.
        const Currency valor = Currency::FromDouble(v.FValorVerba);
        if (!desconto)
            soma += valor;
        else if (!(v.FEstrangeiroNaoResidente && ClassificacaoIncidenciaIR(v.ClaVerNivel(4))))
            soma -= valor;
    }
    return soma;
}

} // namespace agrupado_ir

// Works on the grid list per month, not on the summed FVerbas. The flag becomes prSemDeducoes,
// which leaves the legal deductions out.
Currency TCalculo_FolhaComplementarAgrupado::SomaVerbasIRN(bool prUsaDescontoSimplificado) {
    return agrupado_ir::SomaGrid(FListaVerbasGridPorCompetencia.get(), TVerbaIncidencia::viFolha_Normal,
                                 prUsaDescontoSimplificado);
}

// The switch is an integer here: 1 drops the legal deductions, any other value keeps them.
Currency TCalculo_FolhaComplementarAgrupado::SomaVerbasIR13(int prDescSimp) {
    return agrupado_ir::SomaGrid(FListaVerbasGridPorCompetencia.get(), TVerbaIncidencia::vi13_Salario,
                                 prDescSimp == 1);
}

// The same kind of sum over a calculated item list. No item is subtracted here, so a discount
// lowers the sum only through the sign GetSomaValor gives it. Under the simplified discount, items
// are left out by their level 4 class instead of by discount kind.
Currency TCalculo_FolhaComplementarAgrupado::SomaVerbasIRNCDS(TVerbasCalc *prListaVerbas,
                                                              bool prUsaDescontoSimplificado) {
    Currency soma;
    if (!prListaVerbas)
        return soma;
    for (const auto &v : *prListaVerbas)
        if (v->GetIRVer() == TVerbaIncidencia::viFolha_Normal &&
            !(prUsaDescontoSimplificado && ClassificacaoIncidenciaIR(v->ClaVerNivel(4))))
            soma += v->GetSomaValor();
    return soma;
}

// The grouped interpreter works on the items summed over the months, whatever lists it was handed before.
void TCalculo_FolhaComplementarAgrupado::UsaListasNoInterpretador(TIntCalc &prIntCalc) {
    prIntCalc.SetVerbasCalc(FVerbas);
    prIntCalc.SetVerbasEspeciais(FVerbasEspeciais);
}

// --- the IR over the sum ---------------------------------------------------------------------------------------

TVerbaCalc *TCalculo_FolhaComplementarAgrupado::CriaVerbaZerada(int prCodVer) {
    // Returns null for an unset code or a missing list, and calcula relies on that to skip the
    // item.
    if (prCodVer <= 0 || !FVerbas)
        return nullptr;
    TVerbaCalc *v = FVerbas->AddVerba(prCodVer, Currency(), Currency(), Currency(), Currency(), Currency(),
                                      TOrVerba::tovNenhum, "");
    // The ignore flags are off, so none of the new item's formulas counts as overridden by a typed
    // value.
    v->wIgFormRefAux = v->wIgFormRef = v->wIgFormVal = false;
    v->wDescFormRefAux = v->GetFormRefAuxVer();
    v->wDescFormRef = v->GetFormRefVer();
    v->wDescFormVal = v->GetFormValVer();
    // Marked as already calculated, so the new item stands at zero until calcula clears these
    // flags.
    v->wRefAuxiliarCalculada = v->wReferenciaCalculada = v->wValorCalculado = true;
    return v;
}

void TCalculo_FolhaComplementarAgrupado::CalculaIR(TTipoCalculoIR prTipoCalculoIR) {
    TIntCalc *ic = GetIntCalc();
    if (!ic || !FVerbas)
        return;
    const bool normal = prTipoCalculoIR == TTipoCalculoIR::tcirNormal;
    // Must come before any CalculaVerba call: the interpreter would otherwise work on whichever
    // lists it was last given.
    UsaListasNoInterpretador(*ic);
    // The dependants' deductions are copied before the calculation and again after each item. An
    // item that is not calculated thus still leaves the parser with the interpreter's current
    // figure.
    if (normal && FParserAgrupado) {
        FParserAgrupado->FDepIrCalcN = ic->GetDepIrCalcN();
        FParserAgrupado->FDepIrCalc13 = ic->GetDepIrCalc13();
        FParserAgrupado->FDepIrCalcFe = ic->GetDepIrCalcFe();
    }
    // The IR of accumulated income is taxed over the months it covers.
    ic->FCalculandoRRA = prTipoCalculoIR == TTipoCalculoIR::tcirRRA;

    // Recalculates one IR item over the summed months and tells whether there was an item to
    // calculate. With prCriaSeFaltar false, an item absent from the sum is left absent.
    auto calcula = [&](int prCodigo, bool prCriaSeFaltar) -> bool {
        TVerbaCalc *v = prCodigo > 0 ? FVerbas->GetVerba(prCodigo) : nullptr;
        if (!v && prCriaSeFaltar)
            v = CriaVerbaZerada(prCodigo);
        if (!v)
            return false;
        // The flags are cleared so that CalculaVerba works the item out again from the grouped
        // list; a value marked as calculated would otherwise stand.
        v->wRefAuxiliarCalculada = v->wReferenciaCalculada = v->wValorCalculado = false;
        ic->CalculaVerba(v, 0, false, false);
        return true;
    };
    // The call to calcula comes first in the condition on purpose: && stops at the first false
    // operand, so with normal in front the accumulated kind would not calculate the item at all.
    if (calcula(GetVerbaIrNormal(), true) && normal && FParserAgrupado)
        FParserAgrupado->FDepIrCalcN = ic->GetDepIrCalcN();
    // The 13th salary item is not created when missing, unlike the monthly and vacation items.
    if (calcula(GetVerbaIr13(), false) && normal && FParserAgrupado)
        FParserAgrupado->FDepIrCalc13 = ic->GetDepIrCalc13();
    if (calcula(GetVerbaIrFerias(), true) && normal && FParserAgrupado)
        FParserAgrupado->FDepIrCalcFe = ic->GetDepIrCalcFe();
    // The apportionment reads the item values and the interpreter's results left by the
    // calculations above, so it has to come last.
    RateioIRCDS(prTipoCalculoIR);
}

// --- apportionment of the IR -------------------------------------------------------------------------------------

using namespace agrupado_ir;

//! What the apportionment of one kind's IR carries from step to step: the kind, the write sets, the summed IR
//! items and the interpreter's results over the sum, the summed payrolls, and the kind's totals and what is
//! left of them as the payrolls take their shares.
struct TCalculo_FolhaComplementarAgrupado::TRateioIR {
    // The raw pointers in this struct are borrowed from the calculation, the interpreter and the
    // item list. The struct is local to one apportionment and must not outlive them.
    TIntCalc *ic = nullptr;
    bool rra = false, normal = false;
    TFolhaComplementarMGR *cab = nullptr;
    // Null unless the calculation splits by service taker; tom is null as well in that case.
    TRateioFolhaTomadorComplementar *rateio = nullptr;
    TFolhaComplementarTomadorMGR *tom = nullptr;
    TDAOFactory *det_ir = nullptr;
    // True when the sum was taxed with the simplified discount. The deduction is then reported in
    // the detail rows and not taken off the bases.
    bool simplificado = false;
    // Grows from payroll to payroll, and is used only when neither a monthly nor a 13th IR item
    // exists.
    Currency acumulado_outras_bases;
    int cod_ir = 0, cod_ir13 = 0, cod_irfe = 0;
    TVerbaCalc *verba_ir = nullptr, *verba_ir13 = nullptr, *verba_irfe = nullptr;
    // These point at the interpreter's own result fields, so another calculation on it would
    // change what the apportionment reads.
    const TResultIr *res_fn = nullptr, *res_13 = nullptr, *res_fe = nullptr;
    // Order matters: the payroll standing last takes the remainders.
    std::vector<TFolhaSomada> folhas;
    Currency base_total, deducao, deducao_resto, deducao13, deducao_parte;
    // For each IR item the total and the denominator stay fixed during the loop, while the
    // remainder shrinks as payrolls take their shares.
    Currency ir_total, ir_resto, ir13_total, ir13_resto, base13_total, irfe_total, irfe_resto, basefe_total;
    Currency meses_rra;
    TGravacaoFolha g_cab, g_tom;
};

void TCalculo_FolhaComplementarAgrupado::RateioIRCDS(TTipoCalculoIR prTipoCalculoIR) {
    // Holds all running remainders, so each kind of IR starts from fresh totals.
    TRateioIR r;
    // 1. The kind, its IR items and the summed payrolls.
    if (!IniciaRateioIR(r, prTipoCalculoIR))
        return;
    // 2. to 4. The kind's base totals, legal deduction and IR totals.
    TotaisDoRateioIR(r);
    // 5. Each summed payroll's header, employee-level or each of its taker shares: steps 6 to 14.
    const int n = int(r.folhas.size());
    auto cache_de = [&](const TFolhaSomada &f) {
        return FListaCacheInfoCalc->Get(f.Emp, f.Col, f.Ref, f.RefFC, f.Ordem);
    };
    for (int j = 0; j < n; ++j) {
        const TFolhaSomada &f = r.folhas[size_t(j)];
        // Decided by the place in the list, not by whether a header is found for the payroll.
        const bool ultima = j == n - 1;
        // An employee-level payroll is looked up among the headers first. Once its header is found
        // the taker search is skipped, even if there is no cache entry to work on.
        if (f.Ordem == 0 && r.cab->SearchKey(r.g_cab.ChaveCabecalho(), r.g_cab.ValoresCabecalho(f))) {
            if (TCacheInfoCalculo *c = cache_de(f))
                RateiaIRDaFolha(r, r.g_cab, *c, ultima);
            continue;
        }
        // SearchKey also moves the cursor, and the steps that follow read and edit the row it
        // stops on.
        if (!r.tom || !r.tom->SearchKey(r.g_tom.ChaveCabecalho(), r.g_tom.ValoresCabecalho(f)))
            continue;
        // The order is taken from the row just found and not from the list line, because an order
        // 0 line that had no header also comes this way.
        if (TCacheInfoCalculo *c = FListaCacheInfoCalc->Get(f.Emp, f.Col, f.Ref, f.RefFC, r.g_tom.Atual().Ordem))
            RateiaIRDaFolha(r, r.g_tom, *c, ultima);
    }
    // 15.
    FDadosIRDetalhamento.reset();
}

bool TCalculo_FolhaComplementarAgrupado::IniciaRateioIR(TRateioIR &r, TTipoCalculoIR prTipoCalculoIR) {
    TIntCalc *ic = GetIntCalc();
    // False tells RateioIRCDS to stop before any header is touched.
    if (!ic || !FCalculoAgrupado || !FListaCalculosSomados || !FListaCacheInfoCalc || !FVerbas)
        return false;
    r.ic = ic;
    r.rra = prTipoCalculoIR == TTipoCalculoIR::tcirRRA;
    r.normal = prTipoCalculoIR == TTipoCalculoIR::tcirNormal;
    r.cab = &FCalculoAgrupado->DAOFolhaCompGravacao();
    // The cast gives null when the apportionment object is of another kind or absent, which turns
    // the taker branch off for the whole run.
    r.rateio = dynamic_cast<TRateioFolhaTomadorComplementar *>(FCalculoAgrupado->FRateio.get());
    r.tom = r.rateio ? r.rateio->FFolhaCompTomadorGrava.get() : nullptr;
    r.det_ir = &agrupado_ir::DetalhamentoIR(*FCalculoAgrupado);

    // Allows the row of earlier bases to be written once per apportionment, whichever payroll
    // comes first.
    FGravouBasesAnteriores = false;
    FDadosIRDetalhamento = std::make_unique<TDadosIRDetalhamento>();
    r.cod_ir = GetVerbaIrNormal(), r.cod_ir13 = GetVerbaIr13(), r.cod_irfe = GetVerbaIrFerias();
    // A null item means that its code is not configured or that the months have no such item; the
    // later steps test for this and pass over that tax.
    r.verba_ir = r.cod_ir > 0 ? FVerbas->GetVerba(r.cod_ir) : nullptr;
    r.verba_ir13 = r.cod_ir13 > 0 ? FVerbas->GetVerba(r.cod_ir13) : nullptr;
    r.verba_irfe = r.cod_irfe > 0 ? FVerbas->GetVerba(r.cod_irfe) : nullptr;
    r.res_fn = &ic->FValoreIRCalculadosFN;
    r.res_13 = &ic->FValoreIRCalculados13;
    r.res_fe = &ic->FValoreIRCalculadosFER;

    for (const std::string &linha : *FListaCalculosSomados)
        r.folhas.push_back(agrupado_ir::Separa(linha));
    // Also protects the totals, which divide by the number of payrolls and read the last element.
    if (r.folhas.empty())
        return false;
    // Both kinds of write set share one shape, so the later steps serve headers and taker shares
    // alike. The closing flag marks the taker set.
    r.g_cab = TGravacaoFolha{r.cab, r.cab->FDAOVerbaFC, r.cab->FDAODetVerba, r.cab->FDAODepPensao, false};
    if (r.tom)
        r.g_tom = TGravacaoFolha{r.tom, r.tom->FDAOVerbaFCTom, r.tom->FDAODetVerbaTom, r.tom->FDAODepPensaoTom, true};
    return true;
}

void TCalculo_FolhaComplementarAgrupado::TotaisDoRateioIR(TRateioIR &r) {
    const int n = int(r.folhas.size());
    // The entry is looked up with the order written in the list line, so employee-level payrolls
    // and taker shares each find their own.
    auto cache_de = [&](const TFolhaSomada &f) {
        return FListaCacheInfoCalc->Get(f.Emp, f.Col, f.Ref, f.RefFC, f.Ordem);
    };
    // Base totals of the kind over the summed payrolls.
    for (const TFolhaSomada &f : r.folhas) {
        const TCacheInfoCalculo *c = cache_de(f);
        if (!c)
            continue;
        // A payroll whose monthly sum is zero or negative adds nothing to the denominator.
        if (r.normal && c->FSomaVerbasIRN > Currency()) {
            if (c->FEstrangeiroNaoResidente)
                r.base_total += c->FSomaVerbasIRN + c->FIntCalc_ValINSS;
            else {
                r.base_total += c->FSomaVerbasIRN;
                // The sum was taxed with legal deductions but this payroll on its own with type 1,
                // so its INSS is taken off here. BaseIRMensalDaFolha makes the same correction,
                // which keeps the shares and the denominator consistent: 3000.00 with 300.00 of
                // INSS counts as 2700.00 in both.
                if (r.res_fn->TipoDed == 0 && c->FIntCalc_TipoDeducao == 1)
                    r.base_total -= c->FIntCalc_ValINSS;
            }
        } else if (r.rra && (c->FSomaVerbasIRN > Currency() || c->FSomaVerbasIR13 > Currency()))
            r.base_total += c->FSomaVerbasIRN + c->FSomaVerbasIR13;
    }

    // The legal deduction of the kind: the simplified discount or the dependants, shared evenly.
    if (r.normal) {
        // A non-zero type means the simplified discount, which leaves base_total alone. Otherwise
        // the dependants' deduction is taken off the denominator once, as the payrolls will take
        // it off their bases in parts.
        if (r.res_fn->TipoDed != 0) {
            r.deducao = r.res_fn->ValDSimpl;
            r.simplificado = true;
        } else {
            r.deducao = r.res_fn->ValDepIR;
            // Whether the employee is a foreign non-resident is read from the last payroll alone;
            // in that case the denominator keeps the deduction.
            const TCacheInfoCalculo *ultimo = cache_de(r.folhas.back());
            if (!(ultimo && ultimo->FEstrangeiroNaoResidente))
                r.base_total -= r.deducao;
        }
    }
    r.deducao_resto = r.deducao;
    r.deducao13 = r.normal && r.res_13->TipoDed != 0 ? r.res_13->ValDSimpl : r.res_13->ValDepIR;
    // An even split, rounded to 2 decimals: 100.00 over 3 payrolls gives 33.33. The remainder
    // falls by that each time, so the last payroll takes 33.34 and the parts add up.
    r.deducao_parte = MulDiv(r.deducao, Currency::FromUnits(1), Currency::FromUnits(n), 2);

    r.ir_total = r.verba_ir ? r.verba_ir->wValor : Currency();
    r.ir_resto = r.ir_total;
    if (!r.verba_ir)
        r.base_total = Currency();
    r.ir13_total = r.verba_ir13 ? r.verba_ir13->wValor : Currency();
    r.ir13_resto = r.ir13_total;
    // The qualified name calls the base class method and not the grouped SomaVerbasIR13 with its
    // prDescSimp switch.
    r.base13_total = TCalculo_FolhaComplementar::SomaVerbasIR13();
    r.irfe_total = r.verba_irfe ? r.verba_irfe->wValor : Currency();
    r.irfe_resto = r.irfe_total;
    // The interpreter's vacation base is the denominator of the vacation shares, and is read only
    // when there is a vacation item.
    r.basefe_total = r.verba_irfe ? r.ic->GetBaseIRFe() : Currency();
    r.meses_rra = Currency::FromUnits(r.ic->FMesesRRA);
}

// The IR detail object of a payroll: identity and period.
void TCalculo_FolhaComplementarAgrupado::PreparaDetalheIR(const TGravacaoFolha &g, const TFolhaSomada &f) {
    // One object is reused for all detail rows. The 13th and vacation steps depend on the identity
    // set here by the monthly step.
    TDadosIRDetalhamento &d = *FDadosIRDetalhamento;
    d.BDCODEMP = f.Emp;
    d.BDCODCOL = f.Col;
    d.BDTIPOCALC = 1;
    d.BDREFFIM = GetRefCalcFim();
    if (FCodigoAcConv > 0)
        d.BDCODACD = FCodigoAcConv;
    d.BDREFERENCIA = f.RefFC;
    // Read back from the header, where MarcaCabecalhoRateioIR has already written the run's first
    // month.
    d.BDREFINIPEREFEITO = g.Cabecalho->FN("BDREFFNINI").AsInteger();
    d.BDORDEM = f.Ordem;
}

// The detail row of a taker share's IR item: its place among the item's detail rows of the month and
// the taker allocation it belongs to.
void TCalculo_FolhaComplementarAgrupado::pCriaDet(TRateioIR &r, TDAOFactory &prDet, const TFolhaSomada &f,
                                                  const TCacheInfoVerba &ci, TDAOFactory &prVerba) {
    // Position counted from the end of the matching rows: found on row 2 of 5, the item number is
    // 5 - 2 + 1 = 4. Without a match it stays 0.
    int item = 0;
    if (prDet.SearchKey("BDCODEMP;BDCODCOL;BDREFTOMADOR;BDCODVER", {I(f.Emp), I(f.Col), I(f.Ref), I(ci.FVerba)}))
        item = prDet.RecordCount() - prDet.GetRecNo() + 1;
    // The first allocation with the share's order is used. When there is none, the date and centre
    // name in the text stay blank and the sort value is 0.
    const TParcelaTomador *alocacao = nullptr;
    if (r.rateio)
        for (const TParcelaTomador &p : r.rateio->Parcelas())
            if (p.Ordem == f.Ordem) {
                alocacao = &p;
                break;
            }
    // The allocation's entry date (bdDATAENTRADA of its taker row).
    const TDateTime entrada = alocacao ? alocacao->DataEntrada : TDateTime();
    prDet.Append();
    prDet.FN("BDREFTOMADOR") = I(f.Ref);
    prDet.FN("BDDETALHEFCTD") = " Alocação iniciada em " +
                                (entrada.IsNull() ? std::string() : FormatDateTime("dd/mm/yyyy", entrada)) +
                                " no Centro/tomador: " + (alocacao ? alocacao->NomeCentro : std::string());
    prDet.FN("BDORDEM") = I(f.Ordem);
    prDet.FN("BDCODEMP") = I(f.Emp);
    prDet.FN("BDCODCOL") = I(f.Col);
    prDet.FN("BDREFFC") = I(f.RefFC);
    prDet.FN("BDCODVER") = I(ci.FVerba);
    prDet.FN("BDITEMFCTD") = I(item);
    // Copied from the item row while it is still being edited, so base, rate and value must have
    // been assigned to prVerba before this method is called.
    prDet.FN("BDREFVFCTD") = prVerba.FN("BDREFVFC").AsCurrency();
    prDet.FN("BDREFAUXVFCTD") = prVerba.FN("BDREFAUXVFC").AsCurrency();
    prDet.FN("BDVALVFCTD") = prVerba.FN("BDVALVFC").AsCurrency();
    prDet.FN("BDIGNREFVFCTD") = Texto(ci.FIgFormRef);
    prDet.FN("BDIGNVALVFCTD") = Texto(ci.FIgFormVal);
    prDet.FN("BDIGNREFAVFCTD") = Texto(ci.FIgFormRefAux);
    prDet.FN("BDTIPODETFCTD") = I(2);
    // The entry date times 100 sorts the rows by date and leaves two low digits free: 15 March
    // 2024 gives 2024031500.
    prDet.FN("BDORDEMDETALHE") = Variant(int64_t(entrada.IsNull() ? 0 : entrada.YYYYMMDD()) * 100);
    prDet.Post();
}

// The share of one payroll in an IR item (monthly or 13th): the row's base, rate and value, the
// cached item's copy and, for a taker share, its detail row.
void TCalculo_FolhaComplementarAgrupado::pCriaVerba(TRateioIR &r, const TGravacaoFolha &g, TCacheInfoCalculo &c,
                                                    const TVerbaCalc &prVerbaTot, Currency &prValRest,
                                                    Currency prValIRTotal, Currency prBaseTotal, Currency prBase,
                                                    bool prUltimo) {
    // Expects the item row already open for editing or appending, as LinhaDaVerbaIR leaves it, and
    // posts it at the end.
    TDAOFactory &v = *g.Verbas;
    // Proportional share: an IR of 100.00 over three equal bases of 1000.00 gives 33.33 to each.
    // The last payroll then takes the remainder, 33.34, instead of its own 33.33.
    const Currency parte = fArredonda(prValIRTotal, prBase, prBaseTotal);
    v.FN("BDREFAUXVFC") = prBase;
    v.FN("BDREFVFC") = prVerbaTot.wRef;
    // With a frozen item value the row's value column is left alone; base and rate are still
    // written.
    if (!prVerbaTot.wIgFormVal)
        v.FN("BDVALVFC") = prUltimo ? prValRest : parte;
    // prValRest is a reference into TRateioIR, so this reduction is what the next payroll sees.
    prValRest -= parte;
    // The item must already be in the payroll's cache list, since the pointer is used without a
    // test; LinhaDaVerbaIR adds it beforehand.
    const TCacheInfoVerba *ci = c.FListaCacheInfoVerba->GetPorVerba(prVerbaTot.wVerba);
    const TFolhaSomada f = g.Atual();
    if (g.Tomador) {
        // Called before the item row is posted, but after its base, rate and value are set,
        // because the detail row copies those three.
        pCriaDet(r, *g.Detalhes, f, *ci, v);
        v.FN("BDCODEMP") = I(f.Emp);
        v.FN("BDCODCOL") = I(f.Col);
        v.FN("BDREFFC") = I(f.RefFC);
        v.FN("BDORDEM") = I(f.Ordem);
        v.FN("BDREFTOMADOR") = I(f.Ref);
        // The two item tables name the origin column differently, and the month column too:
        // BDREFTOMADOR here, BDREFFN in the employee-level branch.
        v.FN("BDORVERBAVFC") = I(int(ci->FOrVerba));
    } else {
        v.FN("BDREFFC") = I(f.RefFC);
        v.FN("BDCODEMP") = I(f.Emp);
        v.FN("BDCODCOL") = I(f.Col);
        v.FN("BDREFFN") = I(f.Ref);
        v.FN("BDORVERBAFC") = I(int(ci->FOrVerba));
    }
    v.FN("BDCODVER") = I(ci->FVerba);
    v.FN("BDIGNREFAVFC") = Texto(ci->FIgFormRefAux);
    v.FN("BDIGNREFVFC") = Texto(ci->FIgFormRef);
    v.FN("BDIGNVALVFC") = Texto(ci->FIgFormVal);
    v.FN("BDCOMPESP") = ci->FDescCompOrigemVerba;
    v.FN("BDFORMREFAUX") = ci->FDescFormRefAux;
    v.FN("BDFORMREF") = ci->FDescFormRef;
    v.FN("BDFORMVAL") = ci->FDescFormVal;
    v.Post();
}

// The payroll's current row of an IR item leaves (a frozen value stays).
void TCalculo_FolhaComplementarAgrupado::pDeletaIR(const TGravacaoFolha &g, TCacheInfoCalculo &c,
                                                   const TVerbaCalc *prVerba) {
    // Nothing is removed for a missing item or a frozen value.
    if (!prVerba || prVerba->wIgFormVal)
        return;
    if (g.LocalizaFilho(*g.Verbas, prVerba->wVerba))
        g.Verbas->Delete();
    // The detail rows are searched separately, since the item row and its detail live in different
    // data sets.
    if (g.Detalhes && g.LocalizaFilho(*g.Detalhes, prVerba->wVerba))
        g.Detalhes->Delete();
    // The cached item stays in the list with a value of zero, so later lookups still find it.
    if (TCacheInfoVerba *ci = c.FListaCacheInfoVerba->GetPorVerba(prVerba->wVerba))
        ci->FValor = Currency();
}

// The payroll's row of an IR item, edited or appended, and its cached item.
TCacheInfoVerba *TCalculo_FolhaComplementarAgrupado::LinhaDaVerbaIR(const TGravacaoFolha &g, TCacheInfoCalculo &c,
                                                                    const TVerbaCalc &prVerba) {
    // A row usually has to be appended, since pDeletaIR has just removed it; a frozen item's row
    // survives and is edited. Either way the row is left open and the caller must post it.
    if (g.LocalizaFilho(*g.Verbas, prVerba.wVerba))
        g.Verbas->Edit();
    else
        g.Verbas->Append();
    c.FListaCacheInfoVerba->Add(prVerba);
    // Looked up again after Add, so the caller changes the list's own entry and not the item
    // passed in.
    return c.FListaCacheInfoVerba->GetPorVerba(prVerba.wVerba);
}

void TCalculo_FolhaComplementarAgrupado::RateiaIRDaFolha(TRateioIR &r, const TGravacaoFolha &g, TCacheInfoCalculo &c,
                                                         bool prUltimaFolha) {
    // Identity is taken from the header row the cursor stands on, so the caller must have
    // positioned it.
    const TFolhaSomada f = g.Atual();
    // The last payroll takes the remainders (a taker share only when it is the employee's last share too).
    const bool ultimo = prUltimaFolha && (!g.Tomador || c.FUltimoTomador);
    // 6. to 8. The header: the kind's flags and months, the base with the other bases, a monthly IR of 0.
    MarcaCabecalhoRateioIR(r, g, c, prUltimaFolha);
    // 9. The payroll's monthly and 13th IR rows leave (the vacation IR row stays).
    pDeletaIR(g, c, r.verba_ir);
    pDeletaIR(g, c, r.verba_ir13);
    // 10. The payroll's monthly base and its share of the legal deduction.
    Currency deducao_folha;
    const Currency base = BaseIRMensalDaFolha(r, c, ultimo, deducao_folha);
    // 11. The monthly IR share, and the monthly IR detail rows with or without IR.
    RateiaIRMensalDaFolha(r, g, c, f, base, deducao_folha, ultimo);
    // 12. The 13th salary's IR share.
    RateiaIR13DaFolha(r, g, c, deducao_folha, ultimo);
    // 13. The vacation IR share, by the payroll's vacation base.
    RateiaIRFeriasDaFolha(r, g, c, f, deducao_folha, ultimo);
    // 14. Accounting flags of the IR items from the kind's totals.
    if (r.verba_ir)
        AtualizaVerbaCache(&c, r.cod_ir, r.ir_total);
    if (r.verba_ir13)
        AtualizaVerbaCache(&c, r.cod_ir13, r.ir13_total);
    if (r.verba_irfe)
        AtualizaVerbaCache(&c, r.cod_irfe, r.irfe_total);
}

void TCalculo_FolhaComplementarAgrupado::MarcaCabecalhoRateioIR(TRateioIR &r, const TGravacaoFolha &g,
                                                                TCacheInfoCalculo &c, bool prUltimaFolha) {
    TDAOFactory &h = *g.Cabecalho;
    // Header flags of the kind and the run's months.
    h.Edit();
    FBaseTotal = r.rra;
    h.FN("BDVERCALCRRA") = I(r.rra ? 1 : 0);
    h.FN("BDBASETOTAL") = Texto(r.rra);
    // Accumulated income has a single base that already includes the 13th salary, so the separate
    // 13th base is cleared.
    if (r.rra)
        h.FN("BDBIRRF13FC") = Currency();
    h.FN("BDREFFNINI") = I(GetRefCalcIni());
    h.FN("BDREFFNFIM") = I(GetRefCalcFim());

    // The IR base with the other bases.
    if (r.verba_ir || r.verba_ir13) {
        // With an IR item present the base comes from the auxiliary references over the sum, so
        // all headers receive the same figure.
        Currency b = r.verba_ir ? r.verba_ir->wRefAux : Currency();
        if (r.verba_ir13)
            b += r.verba_ir13->wRefAux;
        h.FN("BDBIRCOMOUTRASBASES") = b;
    } else {
        // Without an IR item the headers carry a running sum: stored bases of 500.00 and 700.00
        // leave 500.00 on the first and 1200.00 on the second, before the additions made for the
        // last payroll.
        r.acumulado_outras_bases += h.FN("BDBIRRFFC").AsCurrency() + h.FN("BDBIRRF13FC").AsCurrency();
        if (prUltimaFolha) {
            if (r.normal) {
                const Currency desconto = h.FN("BDVALORDESCONTOSIMPLIFICADO").AsCurrency();
                // Corrections for the simplified discount, made once, on the last payroll: the
                // discount leaves the sum when the monthly base is zero, and the monthly INSS goes
                // back in. The 13th has its own test below.
                if (r.ic->FTipoDeducaoUtilizada != 0) {
                    if (c.FCalc_BaseIRN.IsZero())
                        r.acumulado_outras_bases -= desconto;
                    if (const TVerbaCalc *inss = FVerbas->GetVerba(GetVerbaInssNormal()))
                        r.acumulado_outras_bases += inss->wValor;
                }
                if (r.ic->FTipoDeducaoUtilizadaDecimo != 0 && c.FCalc_BaseIR13.IsZero())
                    r.acumulado_outras_bases -= desconto;
            }
            r.acumulado_outras_bases += c.FCalc_BaseIRN + c.FCalc_BaseIR13;
        }
        h.FN("BDBIRCOMOUTRASBASES") = r.acumulado_outras_bases;
    }

    // A monthly IR of 0 leaves the payroll without IR.
    if (r.verba_ir && !r.verba_ir->wIgFormVal) {
        TCacheInfoVerba *ci = c.FListaCacheInfoVerba->GetPorVerba(r.cod_ir);
        // The cache entry is created if missing, because the zero case below writes to it.
        if (!ci) {
            c.FListaCacheInfoVerba->Add(*r.verba_ir);
            ci = c.FListaCacheInfoVerba->GetPorVerba(r.cod_ir);
            ci->FRefAux = c.FSomaVerbasIRN;
        }
        // A total of zero makes RateiaIRMensalDaFolha skip its share, so an amount from the
        // month's own calculation would survive in header and cache if it were not cleared here.
        if (r.ir_total.IsZero()) {
            c.FIntCalc_ValIR = Currency();
            h.FN("BDIRRFFC") = Currency();
            ci->FRef = Currency();
            ci->FRefAux = c.FSomaVerbasIRN;
            if (g.Tomador)
                ci->FValor = Currency();
        }
    }
    h.Post();
}

Currency TCalculo_FolhaComplementarAgrupado::BaseIRMensalDaFolha(TRateioIR &r, const TCacheInfoCalculo &c, bool ultimo,
                                                                 Currency &deducao_folha) {
    // The result is the numerator of the payroll's share and must be built like base_total in
    // TotaisDoRateioIR; a change in one needs the matching change in the other.
    const Currency ValINSS = c.FIntCalc_ValINSS;
    Currency base;
    if (r.rra) {
        // Monthly and 13th sums are joined for accumulated income, as they are in the denominator.
        base = c.FSomaVerbasIRN + c.FSomaVerbasIR13;
        if (c.FEstrangeiroNaoResidente)
            base += ValINSS;
    } else if (c.FEstrangeiroNaoResidente)
        base = c.FSomaVerbasIRN + ValINSS;
    else {
        base = c.FSomaVerbasIRN;
        // The last payroll takes what is left of the deduction, which absorbs the rounding of the
        // even parts.
        deducao_folha = ultimo ? r.deducao_resto : r.deducao_parte;
        // The simplified discount does not lower the base used for sharing; it shows up in the
        // detail row instead.
        if (!r.simplificado)
            base -= deducao_folha;
        if (r.res_fn->TipoDed == 0 && c.FIntCalc_TipoDeducao == 1)
            base -= ValINSS;
        // Lowered only in this branch, so a foreign non-resident's payroll uses up no part of the
        // deduction.
        r.deducao_resto -= r.deducao_parte;
    }
    return base;
}

void TCalculo_FolhaComplementarAgrupado::RateiaIRMensalDaFolha(TRateioIR &r, const TGravacaoFolha &g,
                                                               TCacheInfoCalculo &c, const TFolhaSomada &f,
                                                               Currency base, Currency deducao_folha, bool ultimo) {
    TDAOFactory &h = *g.Cabecalho;
    const Currency ValINSS = c.FIntCalc_ValINSS;
    // With no positive IR the payroll gets no item row, but the detail row further down is still
    // written.
    if (r.verba_ir && r.ir_total > Currency()) {
        TCacheInfoVerba *ci = LinhaDaVerbaIR(g, c, *r.verba_ir);
        pCriaVerba(r, g, c, *r.verba_ir, r.ir_resto, r.ir_total, r.base_total, base, ultimo);
        TDAOFactory &v = *g.Verbas;
        // The value is read back from the posted row and not from the computed share, so the last
        // payroll's remainder or a frozen value is what reaches header, cache and net pay.
        c.FIntCalc_ValIR = v.FN("BDVALVFC").AsCurrency();
        // The net is lowered in place, here and again by the 13th and vacation steps. It must
        // arrive without the grouped IR, and a second run over the same cache entry would deduct
        // it twice.
        c.FIntCalc_Liquido -= c.FIntCalc_ValIR;
        ci->FValor = c.FIntCalc_ValIR;
        ci->FRef = v.FN("BDREFVFC").AsCurrency();
        ci->FRefAux = v.FN("BDREFAUXVFC").AsCurrency();
        h.Edit();
        h.FN("BDBIRRFFC") = ci->FRefAux;
        h.FN("BDALIQIRRFFC") = ci->FRef;
        h.FN("BDIRRFFC") = ci->FValor;
        h.FN("BDLIQUIDO") = c.FIntCalc_Liquido;
        h.Post();
    }

    // Detail rows of the monthly IR, with or without IR.
    PreparaDetalheIR(g, f);
    TDadosIRDetalhamento &d = *FDadosIRDetalhamento;
    // Income already taxed elsewhere gets one row of its own, marked by an initial month of -1 and
    // order 0, ahead of the payrolls' rows.
    if (!FGravouBasesAnteriores && !r.res_fn->OutrasBases.IsZero()) {
        d.BDREFINICIAL = -1;
        d.BDORDEM = 0;
        d.BDTIPOCALCIR = h.FN("BDVERCALCRRA").AsInteger();
        d.BDBASEBRUTA = r.res_fn->OutrasBases + r.res_fn->PensaoBasesAnteriores;
        d.BDINSS = r.res_fn->INSSBaesAnteriores;
        d.BDPENSAO = r.res_fn->PensaoBasesAnteriores;
        d.BDBASELIQUIDA = r.simplificado ? d.BDBASEBRUTA : r.res_fn->OutrasBases - r.res_fn->INSSBaesAnteriores;
        d.BDVALORIRRF = r.res_fn->OutrasBasesValIR;
        d.BDDEPENDENTES = d.BDSIMPLIFICADO = d.BDPERCIRRF = d.BDVALPARCDED = d.BDMESESRRA = Currency();
        if (d.BDBASEBRUTA > Currency())
            pAdicionaDetalhamentoIR(*r.det_ir, d);
    }
    // Set even when there were no earlier bases, so the question is settled by the first payroll.
    FGravouBasesAnteriores = true;
    // The row of earlier bases may have left its alimony, month and order in the shared object, so
    // these are set again for the payroll.
    d.BDPENSAO = Currency();
    d.BDREFINICIAL = f.Ref;
    d.BDORDEM = f.Ordem;
    d.BDTIPOCALCIR = h.FN("BDVERCALCRRA").AsInteger();
    // The gross base is rebuilt from the net one: 2600.00 after a deduction of 100.00 and INSS of
    // 300.00 is recorded as 3000.00. Under the simplified discount nothing is added back.
    d.BDBASEBRUTA = base;
    if (!r.simplificado)
        d.BDBASEBRUTA += deducao_folha + ValINSS;
    if (r.rra)
        d.BDBASEBRUTA += c.FIntCalc_ValINSS13;
    d.BDINSS = ValINSS + (r.rra ? c.FIntCalc_ValINSS13 : Currency());
    d.BDSIMPLIFICADO = r.simplificado ? deducao_folha : Currency();
    // The simplified discount was not taken off the base earlier, so it is taken off here; in the
    // other case this subtracts zero.
    d.BDBASELIQUIDA = base - d.BDSIMPLIFICADO;
    // Rate, fixed parcel and dependants are those of the calculation over the sum, not shares of
    // them.
    d.BDPERCIRRF = r.res_fn->AliqIR;
    d.BDVALPARCDED = r.res_fn->ValDed;
    d.BDDEPENDENTES = r.res_fn->ValDepIR;
    d.BDMESESRRA = r.rra ? r.meses_rra : Currency();
    d.BDVALORIRRF = c.FIntCalc_ValIR;
    pAdicionaDetalhamentoIR(*r.det_ir, d);
}

void TCalculo_FolhaComplementarAgrupado::RateiaIR13DaFolha(TRateioIR &r, const TGravacaoFolha &g, TCacheInfoCalculo &c,
                                                           Currency deducao_folha, bool ultimo) {
    TDAOFactory &h = *g.Cabecalho;
    TDadosIRDetalhamento &d = *FDadosIRDetalhamento;
    // The 13th salary's IR.
    if (r.verba_ir13 && r.ir13_total > Currency()) {
        // Stays zero for accumulated income, whose 13th sum already counts in the monthly base.
        Currency base13;
        if (r.normal) {
            base13 = c.FSomaVerbasIR13;
            if (!c.FEstrangeiroNaoResidente)
                base13 -= r.res_13->TipoDed == 1 ? r.deducao13 : c.FIntCalc_DepIrCalc13;
        }
        TCacheInfoVerba *ci = LinhaDaVerbaIR(g, c, *r.verba_ir13);
        pCriaVerba(r, g, c, *r.verba_ir13, r.ir13_resto, r.ir13_total, r.base13_total, base13, ultimo);
        TDAOFactory &v = *g.Verbas;
        // As with the monthly IR, the posted row decides the value, and the net already lowered by
        // the monthly share is lowered again.
        c.FIntCalc_ValIR13 = v.FN("BDVALVFC").AsCurrency();
        c.FIntCalc_Liquido -= c.FIntCalc_ValIR13;
        ci->FValor = c.FIntCalc_ValIR13;
        ci->FRef = v.FN("BDREFVFC").AsCurrency();
        ci->FRefAux = v.FN("BDREFAUXVFC").AsCurrency();
        h.Edit();
        h.FN("BDBIRRF13FC") = ci->FRefAux;
        h.FN("BDALIQIRRF13FC") = ci->FRef;
        h.FN("BDIRRF13FC") = ci->FValor;
        h.FN("BDLIQUIDO") = c.FIntCalc_Liquido;
        if (!g.Tomador)
            h.FN("BDVERCALCRRA") = I(r.rra ? 1 : 0);
        // Replaces the kind set by the monthly step. Payroll, month and order still come from that
        // step, so the 13th must follow it.
        d.BDTIPOCALCIR = 2;
        d.BDBASEBRUTA = g.Tomador
                            ? base13 + c.FIntCalc_ValINSS13 + deducao_folha
                            : base13 + deducao_folha + (r.res_13->TipoDed == 1 ? r.res_13->ValDSimpl : Currency());
        d.BDINSS = c.FIntCalc_ValINSS13;
        d.BDSIMPLIFICADO = r.simplificado ? deducao_folha : Currency();
        // A base driven below zero by the deduction is recorded as zero.
        d.BDBASELIQUIDA = base13 > Currency() ? base13 : Currency();
        d.BDPERCIRRF = r.res_13->AliqIR;
        d.BDVALPARCDED = r.res_13->ValDed;
        d.BDDEPENDENTES = r.res_13->ValDepIR;
        d.BDMESESRRA = r.rra ? r.meses_rra : Currency();
        d.BDVALORIRRF = c.FIntCalc_ValIR13;
        pAdicionaDetalhamentoIR(*r.det_ir, d);
        h.Post();
    }
}

void TCalculo_FolhaComplementarAgrupado::RateiaIRFeriasDaFolha(TRateioIR &r, const TGravacaoFolha &g,
                                                               TCacheInfoCalculo &c, const TFolhaSomada &f,
                                                               Currency deducao_folha, bool ultimo) {
    TDAOFactory &h = *g.Cabecalho;
    TDadosIRDetalhamento &d = *FDadosIRDetalhamento;
    // The vacation IR, by the payroll's vacation base.
    if (r.verba_irfe && r.irfe_total > Currency()) {
        // Taker shares take their vacation base from the interpreter's cached figure,
        // employee-level payrolls from the calculation's own.
        Currency basefe = g.Tomador ? c.FIntCalc_BaseIRFe : c.FCalc_BaseIRFe;
        if (c.FEstrangeiroNaoResidente)
            basefe += c.FIntCalc_ValINSSFe;
        // A payroll without vacation income is passed over, and its row, header and detail stay as
        // they were.
        if (basefe > Currency()) {
            TDAOFactory &v = *g.Verbas;
            // pDeletaIR does not touch the vacation item, so its row may still exist. The result
            // is remembered because a found row is edited with its keys in place, while a new one
            // needs all of them filled.
            const bool existe = g.LocalizaFilho(v, r.cod_irfe);
            c.FListaCacheInfoVerba->Add(*r.verba_irfe);
            TCacheInfoVerba *ci = c.FListaCacheInfoVerba->GetPorVerba(r.cod_irfe);
            if (existe)
                v.Edit();
            else {
                v.Append();
                v.FN("BDCODEMP") = I(f.Emp);
                v.FN("BDCODCOL") = I(f.Col);
                v.FN("BDREFFC") = I(f.RefFC);
                // The month column differs between the two item tables, so its name is asked of
                // the write set.
                v.FN(g.ColRef()) = I(f.Ref);
                if (g.Tomador)
                    v.FN("BDORDEM") = I(f.Ordem);
                v.FN("BDCODVER") = I(ci->FVerba);
                v.FN("BDIGNREFAVFC") = Texto(ci->FIgFormRefAux);
                v.FN("BDIGNREFVFC") = Texto(ci->FIgFormRef);
                v.FN("BDIGNVALVFC") = Texto(ci->FIgFormVal);
                v.FN(g.Tomador ? "BDORVERBAVFC" : "BDORVERBAFC") = I(int(ci->FOrVerba));
                v.FN("BDCOMPESP") = ci->FDescCompOrigemVerba;
                v.FN("BDFORMREFAUX") = ci->FDescFormRefAux;
                v.FN("BDFORMREF") = ci->FDescFormRef;
                v.FN("BDFORMVAL") = ci->FDescFormVal;
            }
            const Currency parte = fArredonda(r.irfe_total, basefe, r.basefe_total);
            v.FN("BDREFAUXVFC") = basefe;
            v.FN("BDREFVFC") = r.verba_irfe->wRef;
            // A frozen value keeps what the row already holds, while base and rate are refreshed.
            if (!r.verba_irfe->wIgFormVal)
                v.FN("BDVALVFC") = ultimo ? r.irfe_resto : parte;
            v.Post();
            // A taker share lowers the remainder by its computed part, an employee-level payroll
            // by the value actually stored, which differs when the value is frozen.
            r.irfe_resto -= g.Tomador ? parte : v.FN("BDVALVFC").AsCurrency();
            // Everything is captured by reference, so the figures are those in force when it is
            // called. A taker share calls it before the cache fields below are updated and an
            // employee-level payroll after, so moving either call can change the IR value
            // recorded.
            auto detalhe_ferias = [&] {
                d.BDTIPOCALCIR = 3;
                d.BDBASEBRUTA = basefe + deducao_folha;
                d.BDINSS = c.FIntCalc_ValINSSFe;
                if (!r.simplificado)
                    d.BDBASEBRUTA += c.FIntCalc_ValINSSFe;
                // INSS of the 13th salary, when there is some, is counted in both the gross base
                // and the INSS of this row.
                if (c.FIntCalc_ValINSS13 > Currency()) {
                    d.BDBASEBRUTA += c.FIntCalc_ValINSS13;
                    d.BDINSS += c.FIntCalc_ValINSS13;
                }
                d.BDSIMPLIFICADO = r.simplificado ? deducao_folha : Currency();
                d.BDBASELIQUIDA = basefe;
                d.BDPERCIRRF = r.res_fe->AliqIR;
                d.BDVALPARCDED = r.res_fe->ValDed;
                d.BDDEPENDENTES = r.res_fe->ValDepIR;
                d.BDMESESRRA = r.meses_rra;
                d.BDVALORIRRF = c.FIntCalc_ValIRFe;
                pAdicionaDetalhamentoIR(*r.det_ir, d);
            };
            if (g.Tomador)
                detalhe_ferias();
            // The cache takes the figures of the posted row, and the net is lowered by the
            // vacation IR on top of the earlier shares.
            c.FIntCalc_BaseIRFe = v.FN("BDREFAUXVFC").AsCurrency();
            c.FIntCalc_ValIRFe = v.FN("BDVALVFC").AsCurrency();
            c.FIntCalc_Liquido -= c.FIntCalc_ValIRFe;
            ci->FValor = c.FIntCalc_ValIRFe;
            ci->FRef = v.FN("BDREFVFC").AsCurrency();
            ci->FRefAux = c.FIntCalc_BaseIRFe;
            h.Edit();
            // A taker share records a base that is not positive as zero; an employee-level header
            // receives the stored base unchanged.
            h.FN("BDBIRRFFEFC") = g.Tomador && !(c.FIntCalc_BaseIRFe > Currency()) ? Currency() : c.FIntCalc_BaseIRFe;
            h.FN("BDIRRFFEFC") = c.FIntCalc_ValIRFe;
            h.FN("BDLIQUIDO") = c.FIntCalc_Liquido;
            if (!g.Tomador)
                detalhe_ferias();
            h.Post();
        }
    }
}

} // namespace folha
