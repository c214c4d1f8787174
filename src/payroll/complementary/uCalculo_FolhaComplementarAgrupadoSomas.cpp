// The grouped run's sums: the months' stored rows and cached calculations turned into the grouped
// object's own item lists and evaluated names (for the one-time taxes), the aggregate of every cached
// value, the totals the individual screen shows and its item list by competence, and the answers the
// grouped object gives the interpreter in place of a single month.
#include "payroll/complementary/uCalculo_FolhaComplementarAgrupado.h"

#include "engine/uIntCalc.h"
#include "foundation/uVerbaGrid.h"
#include "payroll/complementary/uClasses_ComplementarAgrupado.h"
#include "payroll/complementary/uDiferencaComplementar.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/complementary/uRateioFolhaTomadorComplementar.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uListaFormulaCalc.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <set>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }
// The stored flags are text. Upper or lower case makes no difference, and whatever is not "true",
// an empty column included, reads as false.
bool Flag(TDAOFactory &d, const char *prColuna) { return UpperCase(d.FN(prColuna).AsString()) == "TRUE"; }

//! The names whose values add up over the months (compared as written).
const std::set<std::string> &FormulasSomadas() {
    // Built once, on the first call. The match is case sensitive, so a name spelled with a capital
    // would not be added up.
    static const std::set<std::string> nomes{"baseinss",    "baseinss13",  "baseinssfe",   "baseinssap",  "baseinss13ap",
                                             "baseinssmv",  "baseinss13mv", "valorinssn",  "valorinss13", "valorinssfe",
                                             "valorinssap", "valorinss13ap", "aliqinssn",  "aliqinss13",  "aliqinssfe"};
    return nomes;
}

} // namespace

// --- the write sets of the nested calculation ------------------------------------------------------------

TFolhaComplementarMGR *TCalculo_FolhaComplementarAgrupado::GravacaoFolhaComp() const {
    // Null means there is no nested calculation or it has no write set. The callers test for it
    // and skip the payroll half of their walk. The pointer stays owned by the nested calculation.
    return FCalculoAgrupado ? FCalculoAgrupado->FDAOFolhaComplementarGravacao.get() : nullptr;
}

TFolhaComplementarTomadorMGR *TCalculo_FolhaComplementarAgrupado::GravacaoFolhaCompTomador() const {
    if (!FCalculoAgrupado || !FCalculoAgrupado->FRateio)
        return nullptr;
    // Only an apportionment over takers carries a taker write set. Any other kind gives null, and
    // callers then treat the payment as having no taker payrolls.
    auto *r = dynamic_cast<TRateioFolhaTomadorComplementar *>(FCalculoAgrupado->FRateio.get());
    return r ? r->FFolhaCompTomadorGrava.get() : nullptr;
}

// --- the cache ----------------------------------------------------------------------------------------------

void TCalculo_FolhaComplementarAgrupado::SetaInfoCalculo(TCalculo_FolhaComplementar *prCalc) {
    // Each calculation handed in here becomes an entry that the sums later fetch by company,
    // employee, month, complementary reference and order. A payroll never handed in is skipped or
    // adds nothing in those sums.
    if (FListaCacheInfoCalc && prCalc)
        FListaCacheInfoCalc->Add(prCalc);
}

// --- the grouped item lists -------------------------------------------------------------------------------------

int TCalculo_FolhaComplementarAgrupado::SomaVerbasCalculosColabCDS(TTipoCalculoIR prTipoCalculoIR, int prRefIni,
                                                                   int prRefFim,
                                                                   bool prAdicionaListaVerbasEspeciais) {
    // The list names the payrolls taken into the sum, and the alimony apportionment later walks
    // it. It is emptied even when the method then returns 0, so no payrolls of an earlier
    // selection remain.
    if (!FListaCalculosSomados)
        FListaCalculosSomados = std::make_unique<std::vector<std::string>>();
    FListaCalculosSomados->clear();
    TIntCalc *ic = GetIntCalc();
    if (!FCalculoAgrupado)
        return 0;
    // The item walk adds to whatever the lists hold, so they must start empty or a second run
    // would count the months twice. The same goes for the evaluated names cleared below.
    if (FVerbas)
        FVerbas->Clear();
    if (FVerbasEspeciais)
        FVerbasEspeciais->Clear();
    if (ic) {
        ic->FListaForm.Clear();
        ic->FMesesRRA = 0;
    }
    int mesesRRA = 0;
    // Decides whether a payroll belongs to the selection. Both limits are inclusive, and a limit
    // of zero or less is open: with 202401 to 202403, March is taken and 202404 is not. The tax
    // kind is judged from the month and the payment date, unless all kinds were asked for.
    auto toma = [&](int emp, int col, int ref, int refFC, TDateTime pagamento) {
        if (prTipoCalculoIR != TTipoCalculoIR::tcirTodos && TipoCalculoIRCDS(ref, pagamento) != prTipoCalculoIR)
            return false;
        if ((prRefIni > 0 && ref < prRefIni) || (prRefFim > 0 && ref > prRefFim))
            return false;
        (void)emp;
        (void)col;
        (void)refFC;
        return true;
    };
    if (TFolhaComplementarMGR *g = GravacaoFolhaComp()) {
        for (g->First(); !g->Eof(); g->Next()) {
            const int emp = g->FN("BDCODEMP").AsInteger(), col = g->FN("BDCODCOL").AsInteger();
            const int ref = g->FN("BDREFFN").AsInteger(), refFC = g->FN("BDREFFC").AsInteger();
            if (!toma(emp, col, ref, refFC, g->FN("BDDATAPAGFC").AsDateTime()))
                continue;
            // The key is five numbers joined by dots, such as 1.25.202403.20240501.0. The closing
            // 0 stands for a payroll without takers and matches the order under which it is
            // cached.
            FListaCalculosSomados->push_back(S(emp) + "." + S(col) + "." + S(ref) + "." + S(refFC) + ".0");
            if (prTipoCalculoIR == TTipoCalculoIR::tcirRRA)
                mesesRRA += ref % 100 == 12 ? 2 : 1;
            // The item walk moves the write set's cursor: come back to this header afterwards.
            const int linha = g->GetRecNo();
            MontaListaVerbas(emp, col, ref, refFC, 0, prAdicionaListaVerbasEspeciais);
            g->SetRecNo(linha);
            // The evaluated names come from the cached calculation, not from the stored rows. A
            // payroll without a cache entry still has its items summed, but adds nothing to the
            // names.
            if (TCacheInfoCalculo *c = FListaCacheInfoCalc->Get(emp, col, ref, refFC, 0))
                SomaFormulas(c->FIntCalc_ListaForm, c->FDemitidoNoMes);
        }
    }
    if (TFolhaComplementarTomadorMGR *t = GravacaoFolhaCompTomador()) {
        // Holds the month key of the previous row taken, without the order. It spots a repeated
        // month only when the rows of that month follow one another.
        std::string anterior;
        for (t->First(); !t->Eof(); t->Next()) {
            const int emp = t->FN("BDCODEMP").AsInteger(), col = t->FN("BDCODCOL").AsInteger();
            const int ref = t->FN("BDREFTOMADOR").AsInteger(), refFC = t->FN("BDREFFC").AsInteger();
            const int ordem = t->FN("BDORDEM").AsInteger();
            if (!toma(emp, col, ref, refFC, t->FN("BDDATAPAGFC").AsDateTime()))
                continue;
            const std::string mes = S(emp) + "." + S(col) + "." + S(ref) + "." + S(refFC);
            FListaCalculosSomados->push_back(mes + "." + S(ordem));
            // The shares of one month count it once.
            if (prTipoCalculoIR == TTipoCalculoIR::tcirRRA && mes != anterior)
                mesesRRA += ref % 100 == 12 ? 2 : 1;
            anterior = mes;
            // The row number is kept for the same reason as in the payroll loop: without it the
            // walk over the takers would not go on from here.
            const int linha = t->GetRecNo();
            MontaListaVerbas(emp, col, ref, refFC, ordem, prAdicionaListaVerbasEspeciais);
            t->SetRecNo(linha);
            if (TCacheInfoCalculo *c = FListaCacheInfoCalc->Get(emp, col, ref, refFC, ordem))
                SomaFormulas(c->FIntCalc_ListaForm, c->FDemitidoNoMes);
        }
    }
    // Never left at zero: a selection outside RRA, or one that found nothing, gives 1.
    if (ic)
        ic->FMesesRRA = mesesRRA == 0 ? 1 : mesesRRA;
    // The answer counts lines, so a month shared by three takers counts three times. Zero tells
    // the caller that nothing matched.
    return int(FListaCalculosSomados->size());
}

void TCalculo_FolhaComplementarAgrupado::MontaListaVerbas(int prCodEmp, int prCodCol, int prRefFN, int prRefFC,
                                                          int prOrdem, bool prAdicionaListaVerbasEspeciais) {
    if (!FVerbas)
        return;
    // One pass over an item write set and its alimony rows, keyed by the month's columns.
    auto walk = [&](TDAOFactory &itens, TDAOFactory *pensoes, const char *colMes, const char *colOrigem,
                    bool porTomador) {
        // The same test serves the item rows and the alimony rows, as both carry the payroll's
        // key. The order is compared only for takers, since only their rows have that column.
        auto daChave = [&](TDAOFactory &d) {
            return d.FN("BDCODEMP").AsInteger() == prCodEmp && d.FN("BDCODCOL").AsInteger() == prCodCol &&
                   d.FN(colMes).AsInteger() == prRefFN && d.FN("BDREFFC").AsInteger() == prRefFC &&
                   (!porTomador || d.FN("BDORDEM").AsInteger() == prOrdem);
        };
        for (itens.First(); !itens.Eof(); itens.Next()) {
            if (!daChave(itens))
                continue;
            const int cod = itens.FN("BDCODVER").AsInteger();
            const Currency ref = itens.FN("BDREFVFC").AsCurrency(), aux = itens.FN("BDREFAUXVFC").AsCurrency(),
                           val = itens.FN("BDVALVFC").AsCurrency();
            // The first row of a code creates the item and gives it the origin, the frozen flags
            // and the formula texts. Later rows of the code add only their references and value.
            TVerbaCalc *v = FVerbas->GetVerba(cod);
            if (v) {
                v->wRef += ref;
                v->wRefAux += aux;
                v->wValor += val;
            } else {
                v = FVerbas->AddVerba(cod, ref, val, Currency(), itens.FN("BDVALIFC").AsCurrency(), aux,
                                      static_cast<TOrVerba>(itens.FN(colOrigem).AsInteger()),
                                      itens.FN("BDCOMPESP").AsString());
                v->wIgFormRefAux = Flag(itens, "BDIGNREFAVFC");
                v->wIgFormRef = Flag(itens, "BDIGNREFVFC");
                v->wIgFormVal = Flag(itens, "BDIGNVALVFC");
                v->wDescFormRefAux = itens.FN("BDFORMREFAUX").AsString();
                v->wDescFormRef = itens.FN("BDFORMREF").AsString();
                v->wDescFormVal = itens.FN("BDFORMVAL").AsString();
                // The three marks say that the figures are already worked out, as they come from
                // stored rows. The special copy made below has them taken off again.
                v->wRefAuxiliarCalculada = v->wReferenciaCalculada = v->wValorCalculado = true;
            }
            // The special list is filled only on request, and only with items that have an alimony
            // row in this same payroll.
            if (!prAdicionaListaVerbasEspeciais || !pensoes || !FVerbasEspeciais)
                continue;
            for (pensoes->First(); !pensoes->Eof(); pensoes->Next()) {
                if (!daChave(*pensoes) || pensoes->FN("BDCODVER").AsInteger() != cod)
                    continue;
                if (TVerbaCalc *e = FVerbasEspeciais->GetVerba(cod)) {
                    e->wValor += pensoes->FN("BDVALPEND").AsCurrency();
                } else {
                    // The copy takes the item as summed so far, this payroll included. Its marks
                    // are cleared so that it does not pass for an item already worked out.
                    TVerbaCalc *copia = FVerbasEspeciais->AddCopyVerba(*v);
                    copia->wRefAuxiliarCalculada = copia->wReferenciaCalculada = copia->wValorCalculado = false;
                }
                break;
            }
        }
    };
    // The order picks the write set: 0 reads the payroll's items, any other number the taker's.
    // The two sets name the month column and the origin column differently, which is why both
    // names are passed in.
    if (prOrdem == 0)
        if (TFolhaComplementarMGR *g = GravacaoFolhaComp(); g && g->FDAOVerbaFC)
            walk(*g->FDAOVerbaFC, g->FDAODepPensao, "BDREFFN", "BDORVERBAFC", false);
    if (prOrdem != 0)
        if (TFolhaComplementarTomadorMGR *t = GravacaoFolhaCompTomador(); t && t->FDAOVerbaFCTom)
            walk(*t->FDAOVerbaFCTom, t->FDAODepPensaoTom, "BDREFTOMADOR", "BDORVERBAVFC", true);
}

// Merges one calculation's evaluated names into the interpreter's list. They are all filed under
// the grouped object's own reference, whatever month they came from, so that the months meet in
// one entry. Names that are neither summed nor "rescmes" are not carried over.
void TCalculo_FolhaComplementarAgrupado::SomaFormulas(const TListaFormulaCalc &prListaForm, bool prDemitidoMes) {
    TIntCalc *ic = GetIntCalc();
    if (!ic)
        return;
    const int ref = FReferencia;
    // Lasts for one call and notes the name and reference pairs already met in this calculation's
    // list. The next payroll starts with an empty set and so finds the entries made by the earlier
    // ones.
    std::set<std::string> controle;
    for (int i = 0; i < prListaForm.Count(); ++i) {
        const TFormulaCalc &e = prListaForm.GetFormulaCalc(i);
        const bool somada = FormulasSomadas().count(e.Nome) > 0, rescmes = e.Nome == "rescmes";
        const std::string chave = e.Nome + "." + S(e.Referencia);
        TFormulaCalc *g = controle.count(chave) ? nullptr : ic->FListaForm.GetFormulaCalcV(ref, e.Nome);
        if (g) {
            // With baseinss at 1000.00 in the first payroll and 1200.00 in the second, the first
            // call creates the entry and the second raises it to 2200.00. "rescmes" is not a sum:
            // one payroll with a dismissal turns it true, and no later payroll turns it back.
            if (somada)
                g->ValorCurrency += e.ValorCurrency;
            else if (rescmes && prDemitidoMes)
                g->ValorBoolean = true;
        } else if (somada) {
            ic->FListaForm.Add(ref, e.Nome, Variant(e.ValorCurrency), nullptr, GetCODEMP(), GetCODCOL());
        } else if (rescmes) {
            // The value comes from the dismissal flag of the cached calculation, not from the
            // entry being read.
            ic->FListaForm.Add(ref, e.Nome, Variant(prDemitidoMes), nullptr, GetCODEMP(), GetCODCOL());
        }
        controle.insert(chave);
    }
}

// --- the aggregate ---------------------------------------------------------------------------------------------

void TParserAgrupado::SomaValoresIntCalcCDS(const TCacheInfoCalculo *c) {
    if (!c)
        return;
    FLiquido += c->FIntCalc_Liquido;
    FBINSSNMVNovo += c->FIntCalc_BINSSNMVNovo;
    FBaseIr += c->FIntCalc_BaseIR;
    FValINSS += c->FIntCalc_ValINSS;
    FBaseINSSFeFol += c->FIntCalc_BaseINSSFeFol;
    FValINSSFe += c->FIntCalc_ValINSSFe;
    FBaseFGTS += c->FIntCalc_BaseFGTS;
    FValFGTS += c->FIntCalc_ValFGTS;
    FBaseFGTSFe += c->FIntCalc_BaseFGTSFe;
    FValFGTSFe += c->FIntCalc_ValFGTSFe;
    FBaseFGTSFeFol += c->FIntCalc_BaseFGTSFeFol;
    FBaseIRFe += c->FIntCalc_BaseIRFe;
    FValIR += c->FIntCalc_ValIR;
    FValIRFe += c->FIntCalc_ValIRFe;
    FBaseSF += c->FIntCalc_BaseSF;
    FValSF += c->FIntCalc_ValSF;
    FValRais += c->FIntCalc_ValRais;
    FValINSS13 += c->FIntCalc_ValINSS13;
    FBaseFGTS13 += c->FIntCalc_BaseFGTS13;
    FValFGTS13 += c->FIntCalc_ValFGTS13;
    FValIR13 += c->FIntCalc_ValIR13;
    FValFGTSFeFol += c->FIntCalc_ValFGTSFeFol;
}

// Besides the sums, this clears the deduction kinds and the simplified discount, which no cached
// entry brings back. CopyValoresIntCalc therefore has to run after the last zeroing, or its three
// values are lost.
void TParserAgrupado::ZeraVariaveis() {
    for (Currency *v : {&FValFGTSFeFol, &FBaseIr, &FValIR, &FBaseFGTS, &FValRais, &FBINSSNMVNovo, &FValFGTS13,
                        &FBaseIRFe, &FValSF, &FValFGTSFe, &FBaseFGTSFeFol, &FValINSS13, &FLiquido, &FValIR13,
                        &FBaseFGTS13, &FValFGTS, &FValINSSFe, &FBaseINSSFeFol, &FBaseSF, &FValIRFe, &FBaseFGTSFe,
                        &FValINSS, &FValorDescontoSimplificado})
        *v = Currency();
    FTipoDeducaoUtilizada = FTipoDeducaoUtilizada13 = 0;
}

// These values describe the one tax calculation made over the whole payment, so they are taken as
// they stand from the interpreter and not added over the months. With no interpreter the present
// values stay.
void TParserAgrupado::CopyValoresIntCalc(const TIntCalc *prIntCalc) {
    if (!prIntCalc)
        return;
    FTipoDeducaoUtilizada = prIntCalc->FTipoDeducaoUtilizada;
    FTipoDeducaoUtilizada13 = prIntCalc->FTipoDeducaoUtilizadaDecimo;
    FValorDescontoSimplificado = prIntCalc->FValorDescontoSimplificado;
}

// Rebuilds the aggregate from zero over every cache entry, and the screen totals in the same pass.
// Both objects are created on the first call and reused later, so pointers to them stay good while
// their contents change. The cache list itself must already exist.
void TCalculo_FolhaComplementarAgrupado::MontaCacheInfoCalculoAgrupado() {
    if (!FCacheInfoCalculoAgrupado)
        FCacheInfoCalculoAgrupado = std::make_unique<TCacheInfoCalculo>(nullptr);
    if (!FParserAgrupado)
        FParserAgrupado = std::make_unique<TParserAgrupado>(nullptr);
    TCacheInfoCalculo &a = *FCacheInfoCalculoAgrupado;
    a.ZeraVariaveis();
    FParserAgrupado->ZeraVariaveis();
    for (int i = 0; i < FListaCacheInfoCalc->Count(); ++i) {
        const TCacheInfoCalculo &e = *FListaCacheInfoCalc->Get(i);
        // Assigned, not added: a day's base salary is no sum over months, and the last entry in
        // the cache gives it.
        a.FCalc_SalBaseDia = e.FCalc_SalBaseDia;
        a.FCalc_BaseFGTSN += e.FCalc_BaseFGTSN;
        a.FCalc_BaseFGTSFe += e.FCalc_BaseFGTSFe;
        a.FCalc_BaseIRN += e.FCalc_BaseIRN;
        a.FCalc_DeducaoIRN += e.FCalc_DeducaoIRN;
        a.FCalc_BaseIrrfNMV += e.FCalc_BaseIrrfNMV;
        a.FCalc_BaseSF += e.FCalc_BaseSF;
        a.FCalc_BaseRais += e.FCalc_BaseRais;
        a.FCalc_BaseIR13 += e.FCalc_BaseIR13;
        a.FCalc_BaseFGTS13 += e.FCalc_BaseFGTS13;
        a.FCalc_BaseIRFe += e.FCalc_BaseIRFe;
        a.FIntCalc_Liquido += e.FIntCalc_Liquido;
        a.FIntCalc_BINSSNMVNovo += e.FIntCalc_BINSSNMVNovo;
        a.FIntCalc_ValINSS += e.FIntCalc_ValINSS;
        a.FIntCalc_BaseINSSFeFol += e.FIntCalc_BaseINSSFeFol;
        a.FIntCalc_ValINSSFe += e.FIntCalc_ValINSSFe;
        a.FIntCalc_BaseFGTS += e.FIntCalc_BaseFGTS;
        a.FIntCalc_ValFGTS += e.FIntCalc_ValFGTS;
        a.FIntCalc_BaseFGTSFe += e.FIntCalc_BaseFGTSFe;
        a.FIntCalc_ValFGTSFe += e.FIntCalc_ValFGTSFe;
        a.FIntCalc_BaseFGTSFeFol += e.FIntCalc_BaseFGTSFeFol;
        a.FIntCalc_BaseIRFe += e.FIntCalc_BaseIRFe;
        a.FIntCalc_ValIR += e.FIntCalc_ValIR;
        a.FIntCalc_ValIRFe += e.FIntCalc_ValIRFe;
        a.FIntCalc_BaseSF += e.FIntCalc_BaseSF;
        a.FIntCalc_ValSF += e.FIntCalc_ValSF;
        a.FIntCalc_ValRais += e.FIntCalc_ValRais;
        a.FIntCalc_ValINSS13 += e.FIntCalc_ValINSS13;
        a.FIntCalc_BaseFGTS13 += e.FIntCalc_BaseFGTS13;
        a.FIntCalc_ValFGTS13 += e.FIntCalc_ValFGTS13;
        a.FIntCalc_ValIR13 += e.FIntCalc_ValIR13;
        a.FIntCalc_DepIrCalc13 += e.FIntCalc_DepIrCalc13;
        a.FIntCalc_DepIrCalcN += e.FIntCalc_DepIrCalcN;
        a.FIntCalc_DepIrCalcFe += e.FIntCalc_DepIrCalcFe;
        a.FIntCalc_ValFGTSFeFol += e.FIntCalc_ValFGTSFeFol;
        a.FIntCalc_BaseIR += e.FIntCalc_BaseIR;
        a.FIntCalc_BaseIR13 += e.FIntCalc_BaseIR13;
        a.FPercentualMulta40 += e.FPercentualMulta40;
        a.FContabilizacao_Valor_Debito += e.FContabilizacao_Valor_Debito;
        a.FContabilizacao_Valor_Credito += e.FContabilizacao_Valor_Credito;
        a.FContabilizacao_Valor_Debito_Lote += e.FContabilizacao_Valor_Debito_Lote;
        a.FContabilizacao_Valor_Credito_Lote += e.FContabilizacao_Valor_Credito_Lote;
        // Adds up the array of earlier INSS amounts that InssMesAnt later hands to the
        // interpreter.
        a.SomaInssMesAnt(e.FInssMesAnt);
        // For the flags one payroll is enough: once true, they stay true for the whole payment.
        a.FDemitidoNoMes = a.FDemitidoNoMes || e.FDemitidoNoMes;
        a.FProjecaoAvisoNoMes = a.FProjecaoAvisoNoMes || e.FProjecaoAvisoNoMes;
        a.FContratoVerdeAmarelo = a.FContratoVerdeAmarelo || e.FContratoVerdeAmarelo;
        // The first entry with 1 or 2 settles the kind. Entries of 0, 2 and 1, in that order,
        // leave 2.
        if (a.FTipoGRRFPrepResc != 1 && a.FTipoGRRFPrepResc != 2)
            a.FTipoGRRFPrepResc = e.FTipoGRRFPrepResc;
        // The first termination date found is kept, and later entries do not replace it.
        // GetDataRescisao follows the same rule straight from the cache.
        if (a.FDataRescisao.IsNull())
            a.FDataRescisao = e.FDataRescisao;
        // Runs inside the same loop, so the screen totals and the aggregate rest on the same
        // entries.
        FParserAgrupado->SomaValoresIntCalcCDS(&e);
    }
}

// Clears the grouped bases and the detailed IR data, and the screen totals with them. Totals
// summed before this call are gone, so they have to be built after it.
void TCalculo_FolhaComplementarAgrupado::ZeraVariaveis() {
    FBaseIR13Agrupado = FBaseFGTSNAgrupado = FBaseRaisAgrupado = FBaseIRNAgrupado = FBaseFGTS13Agrupado =
        FBaseIrrfNMVAgrupado = FBaseSFAgrupado = FBaseFGTSFeAgrupado = FSalBaseDiaAgrupado = Currency();
    FRDadosIrDetalhado = TRDadosIRConsulta{};
    if (FParserAgrupado)
        FParserAgrupado->ZeraVariaveis();
}

// Sums the same totals as MontaCacheInfoCalculoAgrupado but is led by the stored headers, not by
// the cache. A cached calculation without a stored payroll is left out, and a stored payroll
// without a cache entry adds nothing.
void TCalculo_FolhaComplementarAgrupado::SomaValoresIntCalcCDS() {
    if (!FParserAgrupado)
        FParserAgrupado = std::make_unique<TParserAgrupado>(nullptr);
    FParserAgrupado->ZeraVariaveis();
    if (TFolhaComplementarMGR *g = GravacaoFolhaComp())
        for (g->First(); !g->Eof(); g->Next())
            FParserAgrupado->SomaValoresIntCalcCDS(FListaCacheInfoCalc->Get(
                g->FN("BDCODEMP").AsInteger(), g->FN("BDCODCOL").AsInteger(), g->FN("BDREFFN").AsInteger(),
                g->FN("BDREFFC").AsInteger(), 0));
    // Each taker row fetches its own entry by order, so a month divided among takers is added
    // share by share.
    if (TFolhaComplementarTomadorMGR *t = GravacaoFolhaCompTomador())
        for (t->First(); !t->Eof(); t->Next())
            FParserAgrupado->SomaValoresIntCalcCDS(FListaCacheInfoCalc->Get(
                t->FN("BDCODEMP").AsInteger(), t->FN("BDCODCOL").AsInteger(), t->FN("BDREFTOMADOR").AsInteger(),
                t->FN("BDREFFC").AsInteger(), t->FN("BDORDEM").AsInteger()));
}

// Adds up the bases of the stored payrolls, except the IR base, which comes from the last one
// alone. The opening ZeraVariaveis also empties the screen totals, so SomaValoresIntCalcCDS has to
// be called after this method and not before.
void TCalculo_FolhaComplementarAgrupado::SomaBasesFolhaCDS() {
    ZeraVariaveis();
    TIntCalc *ic = GetIntCalc();
    // One walk for both header sets; the month column and the use of the order are what differ.
    auto soma = [&](TDAOFactory &h, const char *colMes, bool porTomador) {
        const TCacheInfoCalculo *ultimo = nullptr;
        for (h.First(); !h.Eof(); h.Next()) {
            const TCacheInfoCalculo *c =
                FListaCacheInfoCalc->Get(h.FN("BDCODEMP").AsInteger(), h.FN("BDCODCOL").AsInteger(),
                                         h.FN(colMes).AsInteger(), h.FN("BDREFFC").AsInteger(),
                                         porTomador ? h.FN("BDORDEM").AsInteger() : 0);
            if (!c)
                continue;
            // Overwritten on each row, so the last payroll with a cache entry decides it, while
            // the lines below add up.
            FSalBaseDiaAgrupado = c->FCalc_SalBaseDia;
            FBaseFGTSNAgrupado += c->FCalc_BaseFGTSN;
            FBaseFGTSFeAgrupado += c->FCalc_BaseFGTSFe;
            FBaseIrrfNMVAgrupado += c->FCalc_BaseIrrfNMV;
            FBaseSFAgrupado += c->FCalc_BaseSF;
            FBaseRaisAgrupado += c->FCalc_BaseRais;
            FBaseIR13Agrupado += c->FCalc_BaseIR13;
            FBaseFGTS13Agrupado += c->FCalc_BaseFGTS13;
            // Remembers the last payroll found in the cache. Rows without an entry do not count,
            // even at the end of the set.
            ultimo = c;
        }
        // Nothing was found in the cache, so there is no IR base to take over or correct.
        if (!ultimo)
            return;
        // The earlier payrolls' IR base of the last month, with the deduction the grouped tax used.
        FBaseIRNAgrupado += ultimo->FCalc_BaseIRN;
        // Swaps the deduction when the last payroll and the grouped tax used different kinds. Take
        // a base of 3000, a deduction of 200 and a simplified discount of 150: from 1 to 0 the
        // base becomes 3000 - 200 = 2800, and from 0 to 1 it becomes 3000 + 200 - 150 = 3050.
        // Equal kinds change nothing, and a missing interpreter counts as kind 0.
        const int k = ultimo->FIntCalc_TipoDeducao, u = ic ? ic->FTipoDeducaoUtilizada : 0;
        if (k == 1 && u == 0)
            FBaseIRNAgrupado -= ultimo->FCalc_DeducaoIRN;
        else if (k == 0 && u == 1)
            FBaseIRNAgrupado += ultimo->FCalc_DeducaoIRN - (ic ? ic->FValorDescontoSimplificado : Currency());
    };
    if (TFolhaComplementarMGR *g = GravacaoFolhaComp())
        soma(*g, "BDREFFN", false);
    if (TFolhaComplementarTomadorMGR *t = GravacaoFolhaCompTomador())
        soma(*t, "BDREFTOMADOR", true);
}

// --- the screen's view -------------------------------------------------------------------------------------

TListaVerbasGrid *TCalculo_FolhaComplementarAgrupado::GetListaVerbasGridPorCompetenciaCDS() {
    // The list is built once and then handed out again. Rows changed afterwards do not show until
    // FListaVerbasGridPorCompetencia is reset. The grouped object owns the list, so the caller
    // must not free it.
    if (FListaVerbasGridPorCompetencia)
        return FListaVerbasGridPorCompetencia.get();
    FListaVerbasGridPorCompetencia = std::make_unique<TListaVerbasGrid>();
    TListaVerbasGrid &lista = *FListaVerbasGridPorCompetencia;
    // The register's data of an item code, through a working list on the grouped object's register.
    TVerbasCalc registro(nullptr, FVerbas ? FVerbas->GetMgr() : nullptr);
    TDeducaoDasVerbas deduz;
    // For each header the whole item set is walked and matched by key. Every matching row becomes
    // a grid item of its month, so the same code in two months shows twice.
    auto monta = [&](TDAOFactory &h, TDAOFactory &itens, const char *colMes, bool porTomador) {
        for (h.First(); !h.Eof(); h.Next()) {
            const int emp = h.FN("BDCODEMP").AsInteger(), col = h.FN("BDCODCOL").AsInteger();
            const int ref = h.FN(colMes).AsInteger(), refFC = h.FN("BDREFFC").AsInteger();
            const int ordem = porTomador ? h.FN("BDORDEM").AsInteger() : 0;
            const int rra = h.FN("BDVERCALCRRA").AsInteger();
            const TCacheInfoCalculo *c = FListaCacheInfoCalc->Get(emp, col, ref, refFC, ordem);
            for (itens.First(); !itens.Eof(); itens.Next()) {
                if (itens.FN("BDCODEMP").AsInteger() != emp || itens.FN("BDCODCOL").AsInteger() != col ||
                    itens.FN(colMes).AsInteger() != ref || itens.FN("BDREFFC").AsInteger() != refFC ||
                    (porTomador && itens.FN("BDORDEM").AsInteger() != ordem))
                    continue;
                const int cod = itens.FN("BDCODVER").AsInteger();
                // The working list serves only to look up what the register knows of a code, so a
                // missing one is added with zero figures. It is kept there for later rows of the
                // same code.
                TVerbaCalc *base = registro.GetVerba(cod);
                if (!base)
                    base = registro.AddVerba(cod, Currency(), Currency(), Currency(), Currency(), Currency(),
                                             TOrVerba::tovNenhum, "");
                const Currency refV = itens.FN("BDREFVFC").AsCurrency(), aux = itens.FN("BDREFAUXVFC").AsCurrency(),
                               val = itens.FN("BDVALVFC").AsCurrency(), valI = itens.FN("BDVALIFC").AsCurrency();
                // Merging is tried only for takers; without takers each stored row gives its own
                // grid item.
                if (TVerbaGrid *existe = porTomador ? lista.GetVerbaComp(cod, ref) : nullptr) {
                    // Several takers of one month make one item per code and month.
                    const bool maior = existe->FTipoRefVerba == static_cast<TVerbaTipoRef>(4);
                    existe->FReferenciaVerba =
                        maior ? std::max(existe->FReferenciaVerba, refV.ToDouble()) : existe->FReferenciaVerba + refV.ToDouble();
                    const std::string &cla = existe->FClassificacaoVerba;
                    // rfind with position 0 tests whether the classification starts with the given
                    // text. Items of those two classes, or those for which the deduction check
                    // answers yes, add up their auxiliary references; the rest keep the largest.
                    const bool somaAux = cla.rfind("9.010.0", 0) == 0 || cla.rfind("9.010.1", 0) == 0 ||
                                         deduz.GetDEDFORMREFAUXVER_Bool(*base);
                    existe->FReferenciaAuxVerba = somaAux ? existe->FReferenciaAuxVerba + aux.ToDouble()
                                                          : std::max(existe->FReferenciaAuxVerba, aux.ToDouble());
                    // The money always adds up, whichever way the references were treated, because
                    // each taker row holds only its part of the month.
                    existe->FValorVerba += val.ToDouble();
                    existe->FValorIntegralVerba += valI.ToDouble();
                    // The merged item keeps the flags, formula texts and origin of the first
                    // taker's row.
                    continue;
                }
                TVerbaGrid &v = *lista.Add();
                // The register's data goes in first, so that the figures, flags and texts of the
                // stored row are written over it and not the reverse.
                v.Assign(*base);
                v.FCodVerba = cod;
                v.FReferenciaVerba = refV.ToDouble();
                v.FReferenciaAuxVerba = aux.ToDouble();
                v.FValorVerba = val.ToDouble();
                v.FValorIntegralVerba = valI.ToDouble();
                v.FIgnRefAuxiliarVerba = Flag(itens, "BDIGNREFAVFC");
                v.FIgnReferenciaVerba = Flag(itens, "BDIGNREFVFC");
                v.FIgnValorVerba = Flag(itens, "BDIGNVALVFC");
                v.FDescFormRefAux = itens.FN("BDFORMREFAUX").AsString();
                v.FDescFormRef = itens.FN("BDFORMREF").AsString();
                v.FDescFormVal = itens.FN("BDFORMVAL").AsString();
                // The origin column has one name in the payroll's items and another in the
                // takers'.
                v.FOrVerba = static_cast<TOrVerba>(itens.FN(porTomador ? "BDORVERBAVFC" : "BDORVERBAFC").AsInteger());
                v.FDescCompOrVerba = itens.FN("BDCOMPESP").AsString();
                v.FRRA = rra;
                // Read from the cached calculation; with no entry the item counts as resident.
                v.FEstrangeiroNaoResidente = c && c->FEstrangeiroNaoResidente;
                // The month is padded to two digits: 202403 gives "Competência 03/2024".
                v.FDetalheVerba = "Competência " + std::string(ref % 100 < 10 ? "0" : "") + S(ref % 100) + "/" +
                                  S(ref / 100);
                v.FReferenciaCalculo = ref;
                v.FDetalheCompetencia = true;
            }
        }
    };
    if (TFolhaComplementarMGR *g = GravacaoFolhaComp(); g && g->FDAOVerbaFC)
        monta(*g, *g->FDAOVerbaFC, "BDREFFN", false);
    if (TFolhaComplementarTomadorMGR *t = GravacaoFolhaCompTomador(); t && t->FDAOVerbaFCTom)
        monta(*t, *t->FDAOVerbaFCTom, "BDREFTOMADOR", true);
    // Sorted once, after both sets are in, since the rows were added header by header.
    lista.OrdenaDetalheCompetencia();
    return FListaVerbasGridPorCompetencia.get();
}

void TCalculo_FolhaComplementarAgrupado::PreencheDetalheCalcCDS() {
    // The screen shows the nested calculation's detail lines: this object's detail set becomes their copy.
    if (!FCalculoAgrupado || !FCalculoAgrupado->FDAODetalhe)
        return;
    // The set is created once and then refilled, so whoever holds it keeps a valid pointer across
    // calls.
    if (!FDAODetalhe)
        FDAODetalhe = std::make_unique<TDAOFactory>(nullptr, "", "FDAODetalhe", "");
    // Emptied before copying, so that lines of an earlier calculation are not left among the new
    // ones.
    FDAODetalhe->EsvaziaLinhas();
    FDAODetalhe->CloneCursor(*FCalculoAgrupado->FDAODetalhe);
    // Leaves the cursor on the first line for the reader of the set.
    FDAODetalhe->First();
}

// --- what the interpreter asks of the whole payment -----------------------------------------------------------

void TCalculo_FolhaComplementarAgrupado::InssMesAnt(TArrayCurrency &prArray, int) {
    // The answer has ten positions, all zero at first. The aggregate fills as many as it has and a
    // longer one is cut at ten, so the interpreter can read any of the ten. Before
    // MontaCacheInfoCalculoAgrupado has run, all stay zero.
    prArray.assign(10, Currency());
    if (!FCacheInfoCalculoAgrupado)
        return;
    const auto &a = FCacheInfoCalculoAgrupado->FInssMesAnt;
    for (size_t i = 0; i < prArray.size() && i < a.size(); ++i)
        prArray[i] = a[i];
}

bool TCalculo_FolhaComplementarAgrupado::DemitidoNoMes() {
    // The loop condition tests the list as well, so with no cache the answer is simply false. The
    // cache is read directly, so this works before the aggregate is built.
    for (int i = 0; FListaCacheInfoCalc && i < FListaCacheInfoCalc->Count(); ++i)
        if (FListaCacheInfoCalc->Get(i)->FDemitidoNoMes)
            return true;
    return false;
}

bool TCalculo_FolhaComplementarAgrupado::ProjecaoAvisoNoMes() {
    // One payroll with the projection is enough to make it hold for the whole payment.
    for (int i = 0; FListaCacheInfoCalc && i < FListaCacheInfoCalc->Count(); ++i)
        if (FListaCacheInfoCalc->Get(i)->FProjecaoAvisoNoMes)
            return true;
    return false;
}

bool TCalculo_FolhaComplementarAgrupado::GetContratoVerdeAmarelo() {
    // The contract kind is asked of each cached payroll, and the first that has it settles the
    // answer.
    for (int i = 0; FListaCacheInfoCalc && i < FListaCacheInfoCalc->Count(); ++i)
        if (FListaCacheInfoCalc->Get(i)->FContratoVerdeAmarelo)
            return true;
    return false;
}

TDateTime TCalculo_FolhaComplementarAgrupado::GetDataRescisao() {
    // Entries are tried in cache order, not by date: with several termination dates the earliest
    // entry wins, not the earliest day. If none has one, an empty date is returned, which callers
    // have to test for.
    for (int i = 0; FListaCacheInfoCalc && i < FListaCacheInfoCalc->Count(); ++i)
        if (!FListaCacheInfoCalc->Get(i)->FDataRescisao.IsNull())
            return FListaCacheInfoCalc->Get(i)->FDataRescisao;
    return TDateTime();
}

Currency TCalculo_FolhaComplementarAgrupado::GetPercentualMulta40() {
    Currency total;
    // Added over all entries, as the aggregate does, so two payrolls holding 40 each answer 80; an
    // absent cache gives zero.
    for (int i = 0; FListaCacheInfoCalc && i < FListaCacheInfoCalc->Count(); ++i)
        total += FListaCacheInfoCalc->Get(i)->FPercentualMulta40;
    return total;
}

bool TCalculo_FolhaComplementarAgrupado::GetTipoGRRFPrepResc() {
    for (int i = 0; FListaCacheInfoCalc && i < FListaCacheInfoCalc->Count(); ++i) {
        const int t = FListaCacheInfoCalc->Get(i)->FTipoGRRFPrepResc;
        // Only says that some payroll has kind 1 or 2, not which one; the kind itself is kept in
        // the aggregate's FTipoGRRFPrepResc.
        if (t == 1 || t == 2)
            return true;
    }
    return false;
}

} // namespace folha
