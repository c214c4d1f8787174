// The alimony of a grouped complementary payment: computed once over the months summed into the grouped
// interpreter for each beneficiary, then apportioned back to every stored payroll of the months by its
// share, as the income tax is, and written into the payrolls' alimony and IR detail rows.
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

// --- apportionment of the alimony ----------------------------------------------------------------------------

void TCalculo_FolhaComplementarAgrupado::CalculaPensaoDependentesCDS(TTipoCalculoIR prTipoCalculoIR, int prRefIni,
                                                                     int prRefFim) {
    using namespace agrupado_ir;
    (void)prRefIni;
    (void)prRefFim;
    // The steps below lean on each other in order: the beneficiaries are found, their items moved
    // to the special list, the interpreter run over that list, its amounts apportioned, and the
    // item rows rewritten last from the apportioned amounts.
    TIntCalc *ic = GetIntCalc();
    if (!FDAODepPensao || !ic || !FVerbas || !FCalculoAgrupado || !FListaCalculosSomados || !FListaCacheInfoCalc)
        return;
    if (!FListaDepPensao)
        FListaDepPensao = std::make_unique<TListaDependentesPensao>();
    // Emptied before the search, so that a return for want of beneficiaries leaves no amounts of
    // an earlier run behind.
    FListaDepPensao->Clear();
    // A copy of the beneficiaries, walked while the interpreter reads the calculation's own.
    std::unique_ptr<TDepPensaoMGR> dep(TDepPensaoMGR::CreateMgr(nullptr));
    dep->CloneCursor(*FDAODepPensao);
    dep->First();
    // An employee with no beneficiary row ends the method here, with FVerbas and the special items
    // still untouched.
    if (!dep->SearchKey("BDCODEMP;BDCODCOL", {I(GetCODEMP()), I(GetCODCOL())}))
        return;

    // The alimony items are evaluated afresh over the sum: each moves to the special items as a new item
    // that keeps only a frozen value.
    FListaDepPensao->Clear();
    if (FVerbasEspeciais)
        FVerbasEspeciais->Clear();
    for (; !dep->Eof(); dep->Next()) {
        const int codigo = dep->FN("BDCODVER").AsInteger();
        // Two beneficiaries may share one item code. The first pass moves the item and deletes it
        // from FVerbas, so the second finds nothing here and is skipped, which leaves one special
        // item per code.
        const TVerbaCalc *antigo = FVerbas->GetVerba(codigo);
        if (!antigo || !FVerbasEspeciais)
            continue;
        TVerbaCalc *novo = FVerbasEspeciais->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(),
                                                      Currency(), antigo->wOrVerba, "");
        // The flag goes over in both cases, the value only when the flag is set. An unfrozen item
        // starts from zero, so the old sum of the months does not enter the new evaluation.
        novo->wIgFormVal = antigo->wIgFormVal;
        if (antigo->wIgFormVal)
            novo->wValor = antigo->wValor;
        // Deleted last, because antigo points into FVerbas and is still read by the lines above.
        FVerbas->DeleteVerba(codigo);
    }
    UsaListasNoInterpretador(*ic);
    // Both flags are set before the evaluation, which runs in the next call on the lists just
    // handed over.
    ic->FCalculandoRRA = prTipoCalculoIR == TTipoCalculoIR::tcirRRA;
    ic->FCalculandoAgrupado = true;
    ic->CalculaSomenteVerbasEspeciais();

    // The beneficiaries' amounts over the sum, each apportioned to the payrolls.
    std::vector<int> codigos;
    // The amounts are copied by value and the codes gathered once each. A code listed twice would
    // make SomaDependentesNasVerbasPensao subtract the same alimony from the net pay twice.
    std::vector<TDependentesPensao> beneficiarios;
    for (int i = 0; i < FListaDepPensao->Count(); ++i) {
        const TListaVerbasDependentesPensao &lista = *FListaDepPensao->Items(i);
        for (int j = 0; j < lista.Count(); ++j) {
            const TDependentesPensao &b = *lista.Items(j);
            if (std::find(codigos.begin(), codigos.end(), b.FCodVer) == codigos.end())
                codigos.push_back(b.FCodVer);
            beneficiarios.push_back(b);
        }
    }
    // Declared outside the loop because RateioPensao2 both reads and sets it: the kind found for
    // one beneficiary is what the next starts from, and the first starts from 0.
    int tipo_ir_detalhe = 0;
    for (const TDependentesPensao &b : beneficiarios)
        RateioPensao2(prTipoCalculoIR, b, tipo_ir_detalhe);
    FListaDepPensao->Clear();
    // Runs after the last beneficiary, since it adds up the alimony rows that the apportionment
    // has just posted.
    SomaDependentesNasVerbasPensao(codigos);
}

// Splits one beneficiary's amount over the summed payrolls in proportion to their cached IR base.
// Shares are rounded one by one and the last payroll takes what remains: if 100.00 over three
// equal bases rounds to 33.33 each, the first two get 33.33 and the last 33.34, so the rows add up
// to the amount.
void TCalculo_FolhaComplementarAgrupado::RateioPensao2(TTipoCalculoIR prTipoCalculoIR, const TDependentesPensao &prDep,
                                                       int &prTipoIRDetalhe) {
    using namespace agrupado_ir;
    TIntCalc *ic = GetIntCalc();
    const bool rra = prTipoCalculoIR == TTipoCalculoIR::tcirRRA;
    FDadosIRDetalhamento = std::make_unique<TDadosIRDetalhamento>();
    TVerbaCalc *verba = FVerbas->GetVerba(prDep.FCodVer);
    if (!verba) {
        FDadosIRDetalhamento.reset();
        return;
    }
    // Only the figures are cleared. The frozen flag, the incidence and the classification stay,
    // and are read further down.
    verba->wRef = verba->wRefAux = verba->wValor = Currency();
    Currency resto = prDep.FValor;

    // Each stored line is split back into company, employee, month, complementary reference and
    // order, the key used for the cache and for both write sets.
    std::vector<TFolhaSomada> folhas;
    for (const std::string &linha : *FListaCalculosSomados)
        folhas.push_back(Separa(linha));
    const int n = int(folhas.size());
    // The divisor of the shares, worked out anew for each beneficiary. Outside RRA a payroll
    // counts only with a positive normal base; under RRA it counts when either base is positive,
    // and then with both added. A payroll missing from the cache adds nothing.
    Currency base_total;
    for (const TFolhaSomada &f : folhas) {
        const TCacheInfoCalculo *c = FListaCacheInfoCalc->Get(f.Emp, f.Col, f.Ref, f.RefFC, f.Ordem);
        if (!c)
            continue;
        if (!rra && c->FSomaVerbasIRN > Currency())
            base_total += c->FSomaVerbasIRN;
        else if (rra && (c->FSomaVerbasIRN > Currency() || c->FSomaVerbasIR13 > Currency()))
            base_total += c->FSomaVerbasIRN + c->FSomaVerbasIR13;
    }
    // The detail rows' IR kind follows the item's incidence (an item of no incidence keeps the last kind).
    if (rra)
        prTipoIRDetalhe = 1;
    else if (verba->GetIRVer() == TVerbaIncidencia::viFolha_Normal)
        prTipoIRDetalhe = 0;
    else if (verba->GetIRVer() == TVerbaIncidencia::vi13_Salario)
        prTipoIRDetalhe = 2;
    else if (verba->GetIRVer() == TVerbaIncidencia::viFerias)
        prTipoIRDetalhe = 3;
    // With no base there is no proportion to divide by, so no alimony or detail row is written for
    // this beneficiary.
    if (base_total.IsZero()) {
        FDadosIRDetalhamento.reset();
        return;
    }
    // When this holds, each share is taken off the cached base of its payroll, and the next
    // beneficiary is divided over the reduced bases. With bases 1000 and 3000 and an alimony of
    // 400, the shares are 100 and 300 and the next split works on 900 and 2700. Without an
    // interpreter the bases stay as they are.
    const bool reduz_base =
        ic && ic->FValoreIRCalculadosFN.TipoDed != 1 && ClassificacaoIncidenciaIR(verba->ClaVerNivel(4));

    TFolhaComplementarMGR &cab = FCalculoAgrupado->DAOFolhaCompGravacao();
    // Only a taker apportionment has taker payrolls. With another kind of object, or none, the
    // cast gives null and the taker half of the loop below is skipped.
    auto *rateio = dynamic_cast<TRateioFolhaTomadorComplementar *>(FCalculoAgrupado->FRateio.get());
    TFolhaComplementarTomadorMGR *tom = rateio ? rateio->FFolhaCompTomadorGrava.get() : nullptr;
    TDAOFactory &det_ir = agrupado_ir::DetalhamentoIR(*FCalculoAgrupado);

    // Writes one share for both kinds of payroll. They differ in the month column, and in the
    // order, which is part of the key only for takers. The remainder is captured by reference and
    // so runs on from call to call.
    auto aplica = [&](TDAOFactory &prPensoes, bool prTomador, const TFolhaSomada &f, TCacheInfoCalculo &c,
                      bool prUltimo, int prRefCab) {
        const bool achou =
            prTomador ? prPensoes.SearchKey("BDCODEMP;BDCODCOL;BDREFTOMADOR;BDREFFC;BDCODBENEF;BDORDEM",
                                            {I(f.Emp), I(f.Col), I(f.Ref), I(f.RefFC), I(prDep.FCodDpn), I(f.Ordem)})
                      : prPensoes.SearchKey("BDCODEMP;BDCODCOL;BDREFFN;BDREFFC;BDCODBENEF",
                                            {I(f.Emp), I(f.Col), I(f.Ref), I(f.RefFC), I(prDep.FCodDpn)});
        c.FListaCacheInfoVerba->Add(*verba);
        const Currency base = c.FSomaVerbasIRN;
        Currency valor;
        // A frozen item is not divided: the payroll keeps the value its row already holds, or zero
        // when it has no row. The value is still taken from the remainder.
        if (verba->wIgFormVal)
            valor = achou ? prPensoes.FN("BDVALPEND").AsCurrency() : Currency();
        else
            valor = prUltimo ? resto : fArredonda(prDep.FValor, base, base_total);
        resto -= valor;
        if (reduz_base)
            c.FSomaVerbasIRN -= valor;
        if (achou)
            prPensoes.Edit();
        else {
            // A new row needs its whole key filled in, while a found one changes only in its
            // value.
            prPensoes.Append();
            prPensoes.FN("BDCODEMP") = I(f.Emp);
            prPensoes.FN("BDCODCOL") = I(f.Col);
            prPensoes.FN("BDREFFC") = I(f.RefFC);
            if (prTomador) {
                prPensoes.FN("BDORDEM") = I(f.Ordem);
                prPensoes.FN("BDREFTOMADOR") = I(f.Ref);
                prPensoes.FN("BDREFPEND") = Currency();
            } else
                prPensoes.FN("BDREFFN") = I(f.Ref);
            prPensoes.FN("BDCODBENEF") = I(prDep.FCodDpn);
            // Integer division drops the last two digits of the complementary reference: 20240501
            // becomes 202405.
            prPensoes.FN("BDREFPAGPEND") = I(f.RefFC / 100);
            prPensoes.FN("BDCODVER") = I(prDep.FCodVer);
            prPensoes.FN("BDCODIGOPK") = I(prTomador ? 1 : 0);
        }
        prPensoes.FN("BDVALPEND") = valor;
        prPensoes.Post();

        // One object serves all payrolls of this beneficiary, so its fields are set again for each
        // before the detail row is added.
        TDadosIRDetalhamento &d = *FDadosIRDetalhamento;
        d.BDCODEMP = f.Emp;
        d.BDCODCOL = f.Col;
        d.BDTIPOCALC = 1;
        d.BDREFINICIAL = prRefCab;
        d.BDREFFIM = GetRefCalcFim();
        if (FCodigoAcConv > 0)
            d.BDCODACD = FCodigoAcConv;
        d.BDREFERENCIA = f.RefFC;
        // The order tells the takers of one month apart; a payroll without takers is written with
        // 0.
        d.BDORDEM = prTomador ? f.Ordem : 0;
        d.BDPENSAO = valor;
        pAdicionaDetalhamentoIRPensao(det_ir, d, prTipoIRDetalhe);
        AtualizaVerbaCache(&c, prDep.FCodVer, prDep.FValor);
    };

    for (int j = 0; j < n; ++j) {
        const TFolhaSomada &f = folhas[size_t(j)];
        const bool ultima = j == n - 1;
        // The header must be the current row when aplica is called, since its month is read from
        // the cursor for the detail row. The cache entry of a whole payroll is the one with order
        // 0.
        if (cab.SearchKey("BDCODEMP;BDCODCOL;BDREFFN;BDREFFC", {I(f.Emp), I(f.Col), I(f.Ref), I(f.RefFC)}))
            if (TCacheInfoCalculo *c = FListaCacheInfoCalc->Get(f.Emp, f.Col, f.Ref, f.RefFC, 0))
                aplica(*cab.FDAODepPensao, false, f, *c, ultima, cab.FN("BDREFFN").AsInteger());
        if (tom && tom->FDAODepPensaoTom &&
            tom->SearchKey("BDCODEMP;BDCODCOL;BDREFTOMADOR;BDREFFC;BDORDEM",
                           {I(f.Emp), I(f.Col), I(f.Ref), I(f.RefFC), I(f.Ordem)}))
            if (TCacheInfoCalculo *c = FListaCacheInfoCalc->Get(f.Emp, f.Col, f.Ref, f.RefFC, f.Ordem))
                aplica(*tom->FDAODepPensaoTom, true, f, *c, ultima && c->FUltimoTomador,
                       tom->FN("BDREFTOMADOR").AsInteger());
    }
    FDadosIRDetalhamento.reset();
}

// Needs the nested calculation to exist, since the pointer is followed without a test.
TFolhaComplementarMGR &TCalculo_FolhaComplementarAgrupado::GravacaoFolhaCompCriada() {
    return FCalculoAgrupado->DAOFolhaCompGravacao();
}

// For each payroll and item code, adds up the beneficiaries' rows, puts the sum in the item row
// and takes it off the net pay. Beneficiaries of 100.00 and 50.00 give an item of 150.00 and bring
// a net of 2000.00 down to 1850.00. The net is reduced in place, so a second call over the same
// rows would reduce it again.
void TCalculo_FolhaComplementarAgrupado::SomaDependentesNasVerbasPensao(const std::vector<int> &prCodigos) {
    using namespace agrupado_ir;
    TFolhaComplementarMGR &cab = FCalculoAgrupado->DAOFolhaCompGravacao();
    auto *rateio = dynamic_cast<TRateioFolhaTomadorComplementar *>(FCalculoAgrupado->FRateio.get());
    TFolhaComplementarTomadorMGR *tom = rateio ? rateio->FFolhaCompTomadorGrava.get() : nullptr;
    for (const std::string &linha : *FListaCalculosSomados) {
        const TFolhaSomada f = Separa(linha);
        if (cab.SearchKey("BDCODEMP;BDCODCOL;BDREFFN;BDREFFC", {I(f.Emp), I(f.Col), I(f.Ref), I(f.RefFC)})) {
            TCacheInfoCalculo *c = FListaCacheInfoCalc->Get(f.Emp, f.Col, f.Ref, f.RefFC, 0);
            TDAOFactory &pens = *cab.FDAODepPensao;
            TDAOFactory &verbas = *cab.FDAOVerbaFC;
            for (int codigo : prCodigos) {
                Currency soma;
                bool tem = false;
                // The set is walked in full with the key compared by hand, because several
                // beneficiaries can match the same code.
                for (pens.First(); !pens.Eof(); pens.Next())
                    if (pens.FN("BDCODEMP").AsInteger() == f.Emp && pens.FN("BDCODCOL").AsInteger() == f.Col &&
                        pens.FN("BDREFFN").AsInteger() == f.Ref && pens.FN("BDREFFC").AsInteger() == f.RefFC &&
                        pens.FN("BDCODVER").AsInteger() == codigo) {
                        soma += pens.FN("BDVALPEND").AsCurrency();
                        tem = true;
                    }
                // A payroll without the item's row does not gain one.
                if (!tem || !verbas.SearchKey("BDCODEMP;BDCODCOL;BDREFFN;BDREFFC;BDCODVER",
                                              {I(f.Emp), I(f.Col), I(f.Ref), I(f.RefFC), I(codigo)}))
                    continue;
                verbas.Edit();
                verbas.FN("BDVALVFC") = soma;
                verbas.Post();
                // Without a cache entry there is no net pay to start from: the item row is updated
                // and the header left alone.
                if (!c)
                    continue;
                c->FIntCalc_Liquido -= soma;
                if (TCacheInfoVerba *ci = c->FListaCacheInfoVerba->GetPorVerba(codigo))
                    ci->FValor = soma;
                // Edit works on the current row, so the header is sought again before its net pay
                // is written.
                cab.SearchKey("BDCODEMP;BDCODCOL;BDREFFN;BDREFFC", {I(f.Emp), I(f.Col), I(f.Ref), I(f.RefFC)});
                cab.Edit();
                cab.FN("BDLIQUIDO") = c->FIntCalc_Liquido;
                cab.Post();
            }
            // A line found among the payroll headers ends here and is not looked up among the
            // takers.
            continue;
        }
        if (!tom || !tom->SearchKey("BDCODEMP;BDCODCOL;BDREFTOMADOR;BDREFFC;BDORDEM",
                                    {I(f.Emp), I(f.Col), I(f.Ref), I(f.RefFC), I(f.Ordem)}))
            continue;
        TCacheInfoCalculo *c = FListaCacheInfoCalc->Get(f.Emp, f.Col, f.Ref, f.RefFC, f.Ordem);
        TDAOFactory &pens = *tom->FDAODepPensaoTom;
        TDAOFactory &verbas = *tom->FDAOVerbaFCTom;
        for (int codigo : prCodigos) {
            Currency valor, ref, ref_aux;
            bool tem = false;
            for (pens.First(); !pens.Eof(); pens.Next())
                if (pens.FN("BDCODEMP").AsInteger() == f.Emp && pens.FN("BDCODCOL").AsInteger() == f.Col &&
                    pens.FN("BDREFTOMADOR").AsInteger() == f.Ref && pens.FN("BDREFFC").AsInteger() == f.RefFC &&
                    pens.FN("BDORDEM").AsInteger() == f.Ordem && pens.FN("BDCODVER").AsInteger() == codigo) {
                    valor += pens.FN("BDVALPEND").AsCurrency();
                    ref_aux += pens.FN("BDREFAUXPEND").AsCurrency();
                    ref += pens.FN("BDREFPEND").AsCurrency();
                    tem = true;
                }
            if (!tem)
                continue;
            // Unlike the payroll branch, a taker without the item row gains one, with references
            // summed from the alimony rows. A row already there changes only in its value and
            // keeps its references.
            if (verbas.SearchKey("BDCODEMP;BDCODCOL;BDREFTOMADOR;BDREFFC;BDCODVER;BDORDEM",
                                 {I(f.Emp), I(f.Col), I(f.Ref), I(f.RefFC), I(codigo), I(f.Ordem)})) {
                verbas.Edit();
                verbas.FN("BDVALVFC") = valor;
            } else {
                verbas.Append();
                verbas.FN("BDCODEMP") = I(f.Emp);
                verbas.FN("BDCODCOL") = I(f.Col);
                verbas.FN("BDREFTOMADOR") = I(f.Ref);
                verbas.FN("BDREFFC") = I(f.RefFC);
                verbas.FN("BDCODVER") = I(codigo);
                verbas.FN("BDVALVFC") = valor;
                verbas.FN("BDREFVFC") = ref;
                verbas.FN("BDREFAUXVFC") = ref_aux;
                verbas.FN("BDCOMPESP") = std::string();
                verbas.FN("BDORDEM") = I(f.Ordem);
            }
            verbas.Post();
            if (!c)
                continue;
            c->FIntCalc_Liquido -= valor;
            if (TCacheInfoVerba *ci = c->FListaCacheInfoVerba->GetPorVerba(codigo))
                ci->FValor = valor;
            // The taker header is placed again by its full key, order included, so that the net
            // pay reaches this share of the month and not another.
            tom->SearchKey("BDCODEMP;BDCODCOL;BDREFTOMADOR;BDREFFC;BDORDEM",
                           {I(f.Emp), I(f.Col), I(f.Ref), I(f.RefFC), I(f.Ordem)});
            tom->Edit();
            tom->FN("BDLIQUIDO") = c->FIntCalc_Liquido;
            tom->Post();
        }
    }
}

} // namespace folha
