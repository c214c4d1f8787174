/*
 * Copies the results of complementary payroll calculations into snapshots that stay readable after
 * the calculation objects move on to another month. TListaCacheInfoCalculo::Add reads one stored
 * calculation and fills one snapshot for an unsplit month, or one for each taker share, found
 * again by a text key of company, employee, month, payment date and order. The helpers in
 * cache_agrupado fill what both cases have in common, and each snapshot carries its own list of
 * pay items. Add has to run while the calculation still holds the month's figures. A separate log
 * list records the employees and months processed.
 */
#include "payroll/complementary/uClasses_ComplementarAgrupado.h"

#include "engine/uIntCalc.h"
#include "payroll/complementary/uCalculo_FolhaComplementar.h"
#include "payroll/normal/uRateioFolhaTomador.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/ombrel/uDepPensaoMGR.h"
#include "platform/ombrel/uUtil_RH.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

#include <algorithm>

namespace folha {

namespace cache_agrupado {

template <class T> T *Objeto(const std::vector<std::pair<std::string, T *>> &prLista, int prIndex) {
    // The negative test comes first because the index is converted to size_t below, where -1 would
    // become a huge position.
    if (prIndex < 0 || prIndex >= int(prLista.size()))
        return nullptr;
    return prLista[size_t(prIndex)].second;
}

// Linear search on the exact text, returning the first match. The Add methods and Entrada call it
// before appending, which is what keeps keys unique in their lists.
template <class T> T *PorChave(const std::vector<std::pair<std::string, T *>> &prLista, const std::string &prChave) {
    for (const auto &[chave, obj] : prLista)
        if (chave == prChave)
            return obj;
    return nullptr;
}

// Erases the pair alone. The object is not deleted, so a pointer obtained earlier stays usable,
// and a position outside the list is ignored.
template <class T> void Remove(std::vector<std::pair<std::string, T *>> &prLista, int prIndex) {
    if (prIndex >= 0 && prIndex < int(prLista.size()))
        prLista.erase(prLista.begin() + prIndex);
}

// Deletes the objects before dropping the lines, since the pairs hold raw pointers that free
// nothing by themselves. Pointers handed out earlier are invalid afterwards.
template <class T> void Libera(std::vector<std::pair<std::string, T *>> &prLista) {
    for (auto &linha : prLista)
        delete linha.second;
    prLista.clear();
}

//! The alimony configuration of the calculation has a row for the employee and item.
bool TemDependentesPensao(TCalculo &prCalc, int prCodVer) {
    TDepPensaoMGR *dep = prCalc.FDAODepPensao.get();
    // A calculation without an alimony configuration, or with an empty one, has no alimony items,
    // so the search is skipped.
    if (!dep || dep->IsEmpty())
        return false;
    // The three values must stay in the order of the field names in the key: company, employee,
    // pay item.
    return dep->SearchKey("BDCODEMP;BDCODCOL;BDCODVER",
                          {Variant(int64_t(prCalc.GetCODEMP())), Variant(int64_t(prCalc.GetCODCOL())),
                           Variant(int64_t(prCodVer))});
}

//! The figures a snapshot takes of one calculation or share, whatever they come from.
struct TFonte {
    // Borrowed from the calculation or the share, never freed here. Null means there are no items
    // to copy.
    TVerbasCalc *Verbas = nullptr;
    Currency SomaVerbasIRN, SomaVerbasIR13, Liquido;
};

} // namespace cache_agrupado

// --- TCacheInfoVerba ---------------------------------------------------------------------------------------

TCacheInfoVerba::TCacheInfoVerba(TComponent *prOwner) : TComponent(prOwner) {}

// Copies values instead of keeping a pointer to the item, so the snapshot does not depend on the
// item's lifetime. A field added to the class needs its line here too.
void TCacheInfoVerba::Assign(const TVerbaCalc &prVerba) {
    FIgFormRefAux = prVerba.wIgFormRefAux;
    FIgFormVal = prVerba.wIgFormVal;
    FValor = prVerba.wValor;
    FValorInt = prVerba.wValorInt;
    FRefAux = prVerba.wRefAux;
    FIgFormRef = prVerba.wIgFormRef;
    FOrVerba = prVerba.wOrVerba;
    FDescFormRefAux = prVerba.wDescFormRefAux;
    FRef = prVerba.wRef;
    FDescFormVal = prVerba.wDescFormVal;
    FVerba = prVerba.wVerba;
    FDescCompOrigemVerba = prVerba.wDescCompOrigemVerba;
    FTipoCodVer = prVerba.GetTipoCodVer();
    FTipoRefVer = prVerba.GetTipoRefVer();
    FDescFormRef = prVerba.wDescFormRef;
    FFormRefAuxVer = prVerba.GetFormRefAuxVer();
    FFormRefVer = prVerba.GetFormRefVer();
    FFormValVer = prVerba.GetFormValVer();
    // Level 0 asks for the uncut classification, from which ClaVerNivel can later cut a shorter
    // level.
    FClaVer = prVerba.ClaVerNivel(0);
    FDescVer = prVerba.GetDescVer();
    FDescRedVer = prVerba.GetDescRedVer();
    FContabilizaVerba = prVerba.GetContabilizaVerba();
    FINSSVer = prVerba.GetINSSVer();
    FFGTSVer = prVerba.GetFGTSVer();
    FIRVer = prVerba.GetIRVer();
    FRAISVer = prVerba.GetRAISVer();
    FPISVer = prVerba.GetPISVer();
    FBaseSFVer = TVerbaBaseSF(prVerba.GetBaseSFVer());
}

std::string TCacheInfoVerba::ClaVerNivel(int prNivel) const {
    if (FClaVer.empty())
        return "";
    static constexpr size_t kTamanho[] = {0, 1, 5, 7, 9};
    if (prNivel >= 1 && prNivel <= 4)
        return FClaVer.substr(0, kTamanho[prNivel]);
    return FClaVer;
}

// --- TListaCacheInfoVerba ----------------------------------------------------------------------------------

TListaCacheInfoVerba::TListaCacheInfoVerba(TComponent *prOwner) : TComponent(prOwner) {}

TListaCacheInfoVerba::~TListaCacheInfoVerba() { Clear(); }

void TListaCacheInfoVerba::Add(const TVerbaCalc &prVerba) {
    const std::string chave = std::to_string(prVerba.wVerba);
    // The first snapshot of a code wins: a later item with the same code is ignored, and its
    // amounts are neither summed nor copied.
    if (cache_agrupado::PorChave(FLista, chave))
        return;
    auto *entrada = new TCacheInfoVerba(this);
    entrada->Assign(prVerba);
    FLista.emplace_back(chave, entrada);
}

void TListaCacheInfoVerba::Add(const TVerbasCalc *prLista) {
    // PreencheComum passes its source's list here before testing it for null, so a null list has
    // to be accepted.
    if (!prLista)
        return;
    for (const auto &v : *prLista)
        Add(*v);
}

TCacheInfoVerba *TListaCacheInfoVerba::GetPorVerba(int prCodigo) const {
    if (prCodigo <= 0)
        return nullptr;
    return cache_agrupado::PorChave(FLista, std::to_string(prCodigo));
}

TCacheInfoVerba *TListaCacheInfoVerba::GetPorIndex(int prIndex) const { return cache_agrupado::Objeto(FLista, prIndex); }

void TListaCacheInfoVerba::Delete(int prIndex) { cache_agrupado::Remove(FLista, prIndex); }

void TListaCacheInfoVerba::Clear() { cache_agrupado::Libera(FLista); }

// --- TCacheInfoCalculo -------------------------------------------------------------------------------------

TCacheInfoCalculo::TCacheInfoCalculo(TComponent *prOwner)
    : TComponent(prOwner), FInssMesAnt(10, Currency()) {
    // The register is created first because the list of IR and alimony copies is constructed on
    // it. This entry is the owner of each object created here.
    FVerbasDAO = TVerbasMGR::CreateMgrFirst0(this, false);
    FListaVerbasIRPensao = new TVerbasCalc(this, FVerbasDAO);
    FListaCacheInfoVerba = new TListaCacheInfoVerba(this);
}

// The four owned objects are components of this entry and leave with it.
TCacheInfoCalculo::~TCacheInfoCalculo() = default;

void TCacheInfoCalculo::SelectVerbas(int prReferencia) { FVerbasDAO->SelectAllVerbas(prReferencia); }

void TCacheInfoCalculo::SomaInssMesAnt(const std::vector<Currency> &prValores) {
    // PreencheRescisao replaces this array with whatever length the calculation delivers, so it
    // can be empty here despite the ten values set by the constructor.
    if (FInssMesAnt.empty())
        FInssMesAnt.assign(10, Currency());
    // Sums just the positions both arrays have. With ten figures held, twelve incoming values lose
    // their last two, and three incoming values leave positions 3 to 9 unchanged.
    const size_t n = std::min(prValores.size(), FInssMesAnt.size());
    for (size_t i = 0; i < n; ++i)
        FInssMesAnt[i] += prValores[i];
}

// Resets the fields by type through lists of pointers, so a new field must be added to the list of
// its type or it keeps its old value. The key fields go to 0 too, but the text key in the owning
// list is untouched and still finds the entry. The register in FVerbasDAO is not reset.
void TCacheInfoCalculo::ZeraVariaveis() {
    const Currency zero;
    for (Currency *c :
         {&FSomaVerbasIRN, &FSomaVerbasIR13, &FCalc_BaseRais, &FCalc_BaseIRN, &FCalc_DeducaoIRN, &FCalc_BaseFGTS13,
          &FCalc_BaseIrrfNMV, &FCalc_BaseSF, &FCalc_BaseFGTSFe, &FCalc_BaseIR13, &FCalc_BaseFGTSN, &FCalc_SalBaseDia,
          &FCalc_BaseIRFe, &FIntCalc_ValSF, &FIntCalc_DepIrCalcN, &FIntCalc_ValFGTSFe, &FIntCalc_BaseFGTSFeFol,
          &FIntCalc_ValINSS13, &FIntCalc_Liquido, &FIntCalc_ValIR13, &FIntCalc_BaseFGTS13, &FIntCalc_ValFGTS,
          &FIntCalc_ValINSSFe, &FIntCalc_BaseINSSFeFol, &FIntCalc_BaseSF, &FIntCalc_ValIRFe, &FIntCalc_BaseFGTSFe,
          &FIntCalc_DepIrCalc13, &FIntCalc_ValINSS, &FIntCalc_ValFGTSFeFol, &FIntCalc_ValIR, &FIntCalc_BaseFGTS,
          &FIntCalc_DepIrCalcFe, &FIntCalc_ValRais, &FIntCalc_BINSSNMVNovo, &FIntCalc_ValFGTS13, &FIntCalc_BaseIRFe,
          &FIntCalc_BaseIR, &FIntCalc_BaseIR13, &FPercentualMulta40, &FContabilizacao_Valor_Debito,
          &FContabilizacao_Valor_Credito, &FContabilizacao_Valor_Credito_Lote, &FContabilizacao_Valor_Debito_Lote,
          &FIntCalc_ValFGTS13Ind, &FPercentualMulta10, &FIntCalcAgrupado_ValFGTS, &FIntCalcAgrupado_ValFGTS13Ind,
          &FIntCalcAgrupado_ValFGTSFeFol, &FIntCalcAgrupado_ValFGTS13})
        *c = zero;
    for (int *i : {&FRefFC, &FCodEmp, &FCodCol, &FRefFN, &FOrdem, &FReferencia, &FClasse, &FPlanoCentrosDeCustos,
                   &FCodEmpSuc, &FCodPlanoCCOnline, &FDAOProp_CodCentro, &FDAOProp_ORDEM, &FDAOProp_CODTPCC,
                   &FIntCalc_TipoDeducao, &FIntCalc_TipoDeducaoDecimo})
        *i = 0;
    for (bool *b : {&FUltimoTomador, &FEhTomador, &FDemitidoNoMes, &FProjecaoAvisoNoMes, &FContratoVerdeAmarelo,
                    &FBuscaConfiguracao, &FEstrangeiroNaoResidente})
        *b = false;
    FTipoGRRFPrepResc = 0;
    FDataRescisao = TDateTime();
    FDataPagFolhaComp = TDateTime();
    FNomeCol.clear();
    FClassificacaoCC.clear();
    std::fill(FInssMesAnt.begin(), FInssMesAnt.end(), zero);
    // The contained lists are emptied, not deleted, so the pointers to them stay valid and the
    // entry can be filled again.
    FListaVerbasIRPensao->Clear();
    FIntCalc_ListaForm.Clear();
    FIntCalcAgrupado_RDadosIRDetalhado.Clear();
    FListaCacheInfoVerba->Clear();
}

// --- TListaCacheInfoCalculo --------------------------------------------------------------------------------

TListaCacheInfoCalculo::TListaCacheInfoCalculo(TComponent *prOwner) : TComponent(prOwner) {}

TListaCacheInfoCalculo::~TListaCacheInfoCalculo() { Clear(); }

std::string TListaCacheInfoCalculo::Chave(int prCodEmp, int prCodCol, int prRefFN, int prRefFC, int prOrdem) {
    // The dots keep neighbouring numbers apart: company 1 with employee 23 starts as "1.23" and
    // company 12 with employee 3 as "12.3", where plain joining would give "123" for both.
    return std::to_string(prCodEmp) + "." + std::to_string(prCodCol) + "." + std::to_string(prRefFN) + "." +
           std::to_string(prRefFC) + "." + std::to_string(prOrdem);
}

TCacheInfoCalculo *TListaCacheInfoCalculo::Get(int prIndex) const { return cache_agrupado::Objeto(FLista, prIndex); }

TCacheInfoCalculo *TListaCacheInfoCalculo::Get(int prCodEmp, int prCodCol, int prRefFN, int prRefFC,
                                               int prOrdem) const {
    // The caller must build the key as Add does: order 0 for an unsplit month, and payment date 0
    // when the calculation has none. A key not listed gives nullptr.
    return cache_agrupado::PorChave(FLista, Chave(prCodEmp, prCodCol, prRefFN, prRefFC, prOrdem));
}

void TListaCacheInfoCalculo::Delete(int prIndex) { cache_agrupado::Remove(FLista, prIndex); }

void TListaCacheInfoCalculo::Clear() { cache_agrupado::Libera(FLista); }

TCacheInfoCalculo *TListaCacheInfoCalculo::Entrada(int prCodEmp, int prCodCol, int prRefFN, int prRefFC,
                                                   int prOrdem) {
    const std::string chave = Chave(prCodEmp, prCodCol, prRefFN, prRefFC, prOrdem);
    // An existing entry is returned as it stands, without a reset, so a field the caller does not
    // write keeps its earlier value.
    if (TCacheInfoCalculo *existente = cache_agrupado::PorChave(FLista, chave))
        return existente;
    auto *entrada = new TCacheInfoCalculo(this);
    // The list stores pointers, so references to entries stay valid when the vector grows. New
    // entries go to the end, which makes positions follow the order of first insertion.
    FLista.emplace_back(chave, entrada);
    entrada->FCodEmp = prCodEmp;
    entrada->FCodCol = prCodCol;
    entrada->FRefFN = prRefFN;
    entrada->FRefFC = prRefFC;
    entrada->FOrdem = prOrdem;
    return entrada;
}

namespace cache_agrupado {

//! What every snapshot takes of the month's calculation, and the IR and alimony items of the source.
//! prAlimonyIRSempre: an unsplit month counts its alimony items into the IR sums whatever the deduction.
void PreencheComum(TCacheInfoCalculo &prEntrada, TCalculo_FolhaComplementar &prCalc, TIntCalc *prIntCalc,
                   TFonte &prFonte, bool prPensaoIRSempre) {
    prEntrada.FListaCacheInfoVerba->Add(prFonte.Verbas);
    prEntrada.FReferencia = prCalc.FReferencia;
    prEntrada.FNomeCol = prCalc.GetNOMCOL();
    prEntrada.FClasse = prCalc.GetClasse();
    prEntrada.FBuscaConfiguracao = prCalc.FBuscaConfiguracao;
    prEntrada.FPlanoCentrosDeCustos = prCalc.GetPlanoCentrosDeCustos();
    prEntrada.FDataPagFolhaComp = prCalc.DataPagFolhaComp();

    // Without an interpreter the deduction counts as not simplified, and both deduction kinds are
    // stored as 0.
    const bool simplificado = prIntCalc && prIntCalc->FTipoDeducaoUtilizada == 1;
    prEntrada.FSomaVerbasIRN = prFonte.SomaVerbasIRN;
    prEntrada.FSomaVerbasIR13 = prFonte.SomaVerbasIR13;
    prEntrada.FIntCalc_TipoDeducao = prIntCalc ? prIntCalc->FTipoDeducaoUtilizada : 0;
    prEntrada.FIntCalc_TipoDeducaoDecimo = prIntCalc ? prIntCalc->FTipoDeducaoUtilizadaDecimo : 0;
    // This is just the starting value; the items found below are added back to it. A net of 2500
    // with a tax item of 300 and an alimony item of 200 ends as 3000.
    prEntrada.FIntCalc_Liquido = prFonte.Liquido;

    // The register is loaded for the reference month before copies enter FListaVerbasIRPensao, the
    // list built on it.
    prEntrada.SelectVerbas(prCalc.FReferencia);
    if (!prFonte.Verbas)
        return;
    // The net pay before income tax and alimony: the IR and alimony items go back into it.
    for (int codigo : {prCalc.GetVerbaIrNormal(), prCalc.GetVerbaIr13(), prCalc.GetVerbaIrFerias()})
        if (const TVerbaCalc *ir = codigo > 0 ? prFonte.Verbas->GetVerba(codigo) : nullptr) {
            // Reached when the tax has a pay-item code above 0 and the source contains that item;
            // otherwise this tax adds nothing to the copies or to the net.
            prEntrada.FListaVerbasIRPensao->AddCopyVerba(*ir);
            prEntrada.FIntCalc_Liquido += ir->wValor;
        }
    for (const auto &v : *prFonte.Verbas) {
        // Alimony items are recognised by the employee's configuration rather than by an attribute
        // of the item, so the whole list has to be walked.
        if (!TemDependentesPensao(prCalc, v->wVerba))
            continue;
        prEntrada.FListaVerbasIRPensao->AddCopyVerba(*v);
        // For a share, the alimony item counts when the deduction is not the simplified one and
        // its level 4 classification passes the IR test. With deduction kind 1 a share therefore
        // leaves its sums alone, while an unsplit month still adds the item.
        if (prPensaoIRSempre || (!simplificado && ClassificacaoIncidenciaIR(v->ClaVerNivel(4)))) {
            // An item with another incidence, such as none, changes neither sum.
            if (v->GetIRVer() == TVerbaIncidencia::viFolha_Normal)
                prEntrada.FSomaVerbasIRN += v->wValor;
            else if (v->GetIRVer() == TVerbaIncidencia::vi13_Salario)
                prEntrada.FSomaVerbasIR13 += v->wValor;
        }
        // Outside the IR test on purpose of the net: each alimony item goes back into it, whether
        // or not it counted for the IR sums.
        prEntrada.FIntCalc_Liquido += v->wValor;
    }
}

//! The month's own figures (the earlier payrolls' bases and the accounting totals).
void PreencheCalc(TCacheInfoCalculo &prEntrada, TCalculo_FolhaComplementar &prCalc) {
    prEntrada.FCalc_BaseRais = prCalc.GetBaseRais();
    prEntrada.FCalc_BaseIRN = prCalc.FBaseIRN;
    prEntrada.FCalc_DeducaoIRN = prCalc.FDeducaoIRN;
    prEntrada.FCalc_BaseFGTS13 = prCalc.FBaseFGTS13;
    // The base of the other employments comes from the interpreter, unlike the bases around it,
    // and is zero when there is none.
    TIntCalc *ic = prCalc.GetIntCalc();
    prEntrada.FCalc_BaseIrrfNMV = ic ? ic->GetBaseIrrfNMultVinc() : Currency();
    prEntrada.FCalc_BaseSF = prCalc.FBaseSF;
    prEntrada.FCalc_BaseFGTSFe = prCalc.FBaseFGTSFe;
    prEntrada.FCalc_BaseIR13 = prCalc.FBaseIR13;
    prEntrada.FCalc_BaseFGTSN = prCalc.FBaseFGTSN;
    prEntrada.FCalc_BaseIRFe = prCalc.FBaseIRFe;
    // Without an accounting object the totals keep what the entry already held, which is zero for
    // a new entry.
    if (const TContabilizacaoMGR *cont = prCalc.FContabilizacao.get()) {
        prEntrada.FContabilizacao_Valor_Debito = cont->FValor_Debito;
        prEntrada.FContabilizacao_Valor_Credito = cont->FValor_Credito;
        prEntrada.FContabilizacao_Valor_Credito_Lote = cont->FValor_Credito_Lote;
        prEntrada.FContabilizacao_Valor_Debito_Lote = cont->FValor_Debito_Lote;
    }
}

//! The employee's termination data and the earlier payrolls' INSS figures.
void PreencheRescisao(TCacheInfoCalculo &prEntrada, TCalculo_FolhaComplementar &prCalc) {
    TArrayCurrency inss;
    prCalc.InssMesAnt(inss, -1);
    // Replaces the stored figures instead of adding to them, so snapshotting the same month again
    // does not double them. The length becomes that of the calculation's array.
    prEntrada.FInssMesAnt.assign(inss.begin(), inss.end());
    prEntrada.FDemitidoNoMes = prCalc.DemitidoNoMes();
    prEntrada.FProjecaoAvisoNoMes = prCalc.ProjecaoAvisoNoMes();
    TIntCalc *ic = prCalc.GetIntCalc();
    prEntrada.FTipoGRRFPrepResc = ic ? uint8_t(ic->GetGRRFPResc()) : 0;
    prEntrada.FContratoVerdeAmarelo = prCalc.GetContratoVerdeAmarelo();
    prEntrada.FPercentualMulta40 = prCalc.GetPercMulta40();
    prEntrada.FPercentualMulta10 = prCalc.GetPercMulta10();
    prEntrada.FDataRescisao = prCalc.GetDataRescisao();
}

} // namespace cache_agrupado

void TListaCacheInfoCalculo::Add(TCalculo_FolhaComplementar *prCalculo) {
    if (!prCalculo)
        return;
    TCalculo_FolhaComplementar &calc = *prCalculo;
    // The interpreter may be null; each use below and in the helpers tests it first.
    TIntCalc *ic = calc.GetIntCalc();
    const int emp = calc.GetCODEMP(), col = calc.GetCODCOL(), ref_fn = calc.RefFolhaNormal();
    // Part of the key: a missing payment date is stored as 0.
    const int ref_fc = calc.DataPagFolhaComp().IsNull() ? 0 : calc.DataPagFolhaComp().YYYYMMDD();
    const bool simplificado = ic && ic->FTipoDeducaoUtilizada == 1;
    TRateioFolhaTomador *rateio = calc.FRateio.get();

    // The split counts only when it belongs to this very calculation. A split bound to another
    // calculation falls through to the unsplit path below.
    if (rateio && rateio->TemRateio() && rateio->FCalculoAgrupado == &calc) {
        // A month not stored leaves no snapshot, for none of its shares.
        if (!calc.GravouCalculo())
            return;
        // The loop itself assigns nothing to a share; the mutable reference is what ComAParcela is
        // given.
        auto &parcelas = const_cast<std::vector<TParcelaTomador> &>(rateio->Parcelas());
        for (size_t i = 0; i < parcelas.size(); ++i) {
            TParcelaTomador &parcela = parcelas[i];
            // With three shares this holds for i = 2 alone, and that entry receives the month's
            // totals.
            const bool ultimo = i + 1 == parcelas.size();
            // The key uses the share's own order, not the loop index, so shares with equal orders
            // would write to the same entry.
            TCacheInfoCalculo &e = *Entrada(emp, col, ref_fn, ref_fc, parcela.Ordem);
            cache_agrupado::TFonte fonte;
            fonte.Verbas = parcela.Verbas.get();
            fonte.Liquido = parcela.Resultado.Liquido;
            // The share's sums are the calculation's with the share's items in place of the employee's.
            rateio->ComAParcela(parcela, [&] {
                // Read inside the callback, because outside it the calculation would sum the
                // employee's items. Both sums must be in fonte before PreencheComum copies them.
                fonte.SomaVerbasIRN = calc.SomaVerbasIRN(simplificado);
                fonte.SomaVerbasIR13 = calc.SomaVerbasIR13();
            });
            cache_agrupado::PreencheComum(e, calc, ic, fonte, false);
            // The successor company is looked up for the month of the payment date, not for the
            // month being complemented.
            e.FCodEmpSuc = calc.GetCodEmpSuc(emp, calc.DataPagFolhaComp().Referencia(), parcela.CodTPCC,
                                             parcela.CodPlanoCCOnline);
            e.FDAOProp_CodCentro = parcela.CodPlanoCCOnline;
            e.FDAOProp_ORDEM = parcela.Ordem;
            e.FDAOProp_CODTPCC = parcela.CodTPCC;
            e.FCodPlanoCCOnline = parcela.CodPlanoCCOnline;
            e.FClassificacaoCC = parcela.ClassificacaoCC;
            e.FEhTomador = true;
            e.FUltimoTomador = ultimo;
            if (ic)
                ic->CopiaListaFormulas(e.FIntCalc_ListaForm);
            // The employee's FGTS on every share: the month's first share posts the fines of a termination
            // on it (nothing sums these over the shares).
            if (ic) {
                e.FIntCalcAgrupado_ValFGTS = ic->GetValFGTS();
                e.FIntCalcAgrupado_ValFGTS13Ind = ic->GetValFGTS13Ind();
                e.FIntCalcAgrupado_ValFGTSFeFol = ic->GetValFGTSFeFol();
                e.FIntCalcAgrupado_ValFGTS13 = ic->GetValFGTS13();
            }
            if (ultimo) {
                // The month's bases and totals once per month: summing its shares counts them once.
                cache_agrupado::PreencheCalc(e, calc);
                if (ic) {
                    // The deductions for the 13th salary and vacation exist for the employee as a
                    // whole. The monthly one is not here because each share has its own in its
                    // result, copied below.
                    e.FIntCalc_DepIrCalc13 = ic->GetDepIrCalc13();
                    e.FIntCalc_DepIrCalcFe = ic->GetDepIrCalcFe();
                }
            }
            e.FCalc_SalBaseDia = calc.GetSalBaseDiaFolha_HoristaEsp(true);
            // From here the figures are the share's own, not the interpreter's. Names do not
            // always match: FIntCalc_ValFGTSFe takes ValFGTSFeInd, and FIntCalc_ValINSSFe takes
            // ValINSSFeFol.
            const TResultadoFolhaNormal &r = parcela.Resultado;
            e.FIntCalc_ValSF = r.ValorSFVerba;
            e.FIntCalc_DepIrCalcN = r.DepIrCalc;
            e.FIntCalc_ValFGTSFe = r.ValFGTSFeInd;
            e.FIntCalc_BaseFGTSFeFol = r.BaseFGTSFeFol;
            e.FIntCalc_ValINSS13 = r.ValINSS13;
            e.FIntCalc_ValIR13 = r.ValIR13;
            e.FIntCalc_BaseFGTS13 = r.BaseFGTS13;
            e.FIntCalc_ValFGTS = r.ValFGTS;
            e.FIntCalc_ValINSSFe = r.ValINSSFeFol;
            e.FIntCalc_BaseINSSFeFol = r.BaseINSSFeFol;
            e.FIntCalc_BaseSF = r.BaseSF;
            e.FIntCalc_ValIRFe = r.ValIRFe;
            e.FIntCalc_ValINSS = r.ValINSS;
            e.FIntCalc_ValFGTSFeFol = r.ValFGTSFeFol;
            e.FIntCalc_ValIR = r.ValIR;
            e.FIntCalc_BaseFGTS = r.BaseFGTS;
            e.FIntCalc_ValRais = r.ValRais;
            e.FIntCalc_BINSSNMVNovo = r.BINSSNMVNovo;
            e.FIntCalc_ValFGTS13 = r.ValFGTS13;
            // The share's FGTS on the indemnified 13th salary, which its FGTS postings carry.
            e.FIntCalc_ValFGTS13Ind = r.ValFGTS13Ind;
            e.FIntCalc_BaseIRFe = r.BaseIRFe;
            // Must follow PreencheComum, which may have added alimony items to this sum.
            e.FIntCalc_BaseIR = e.FSomaVerbasIRN;
            if (ic)
                e.FIntCalcAgrupado_RDadosIRDetalhado.Copiar(ic->FRDadosIRDetalhado);
            // Unlike the month's totals, the termination data and earlier INSS figures are
            // repeated on each share, so they must not be summed over the shares.
            cache_agrupado::PreencheRescisao(e, calc);
            e.FEstrangeiroNaoResidente = ic && ic->FEstrangeiroNaoResidente;
        }
        // Leaves before the unsplit path, so a split month does not also get an entry with order
        // 0.
        return;
    }

    if (!calc.GravouCalculo())
        return;
    // Order 0 marks the unsplit month in the key.
    TCacheInfoCalculo &e = *Entrada(emp, col, ref_fn, ref_fc, 0);
    cache_agrupado::TFonte fonte;
    fonte.Verbas = calc.FVerbas;
    fonte.SomaVerbasIRN = calc.SomaVerbasIRN(simplificado);
    fonte.SomaVerbasIR13 = calc.SomaVerbasIR13();
    fonte.Liquido = ic ? ic->GetLiquido() : Currency();
    // The last argument makes alimony items count in the IR sums even under the simplified
    // deduction, unlike the shares above.
    cache_agrupado::PreencheComum(e, calc, ic, fonte, true);
    e.FEhTomador = false;
    if (ic)
        ic->CopiaListaFormulas(e.FIntCalc_ListaForm);
    // With a single entry for the month, the bases and accounting totals go straight onto it.
    cache_agrupado::PreencheCalc(e, calc);
    e.FCalc_SalBaseDia = calc.GetSalBaseDiaFolha_HoristaEsp(true);
    // The figures come from the interpreter here, as there is no share result. The
    // FIntCalcAgrupado fields are not written on this path: they carry the employee's figures
    // beside a share's own.
    if (ic) {
        e.FIntCalc_ValSF = ic->GetValSF();
        e.FIntCalc_DepIrCalcN = ic->GetDepIrCalcN();
        e.FIntCalc_ValFGTSFe = ic->GetValFGTSFe();
        e.FIntCalc_BaseFGTSFeFol = ic->GetBaseFGTSFeFol();
        e.FIntCalc_ValINSS13 = ic->GetValINSS13();
        e.FIntCalc_ValIR13 = ic->GetValIR13();
        e.FIntCalc_BaseFGTS13 = ic->GetBaseFGTS13();
        e.FIntCalc_ValFGTS = ic->GetValFGTS();
        e.FIntCalc_ValINSSFe = ic->GetValINSSFe();
        e.FIntCalc_BaseINSSFeFol = ic->GetBaseINSSFeFol();
        e.FIntCalc_BaseSF = ic->GetBaseSF();
        e.FIntCalc_ValIRFe = ic->GetValIRFe();
        e.FIntCalc_BaseFGTSFe = ic->GetBaseFGTSFe();
        e.FIntCalc_DepIrCalc13 = ic->GetDepIrCalc13();
        e.FIntCalc_ValINSS = ic->GetValINSS();
        e.FIntCalc_ValFGTSFeFol = ic->GetValFGTSFeFol();
        e.FIntCalc_ValIR = ic->GetValIR();
        e.FIntCalc_BaseFGTS = ic->GetBaseFGTS();
        e.FIntCalc_DepIrCalcFe = ic->GetDepIrCalcFe();
        e.FIntCalc_ValRais = ic->GetValRais();
        e.FIntCalc_BINSSNMVNovo = ic->FBINSSNMVNovo;
        e.FIntCalc_ValFGTS13 = ic->GetValFGTS13();
        e.FIntCalc_BaseIRFe = ic->GetBaseIRFe();
        e.FIntCalc_ValFGTS13Ind = ic->GetValFGTS13Ind();
        e.FEstrangeiroNaoResidente = ic->FEstrangeiroNaoResidente;
    }
    cache_agrupado::PreencheRescisao(e, calc);
}

// --- TListaCacheInfoLog ------------------------------------------------------------------------------------

TListaCacheInfoLog::TListaCacheInfoLog(TComponent *prOwner) : TComponent(prOwner) {}

// Needs no Clear, because the entries are created with this list as owner and are released with
// it, including those whose lines were removed earlier.
TListaCacheInfoLog::~TListaCacheInfoLog() = default;

// Takes the three key values and creates an entry of its own; the object passed in is not stored
// and remains the caller's.
void TListaCacheInfoLog::Add(const TCacheInfoLog &prEntrada) { Add(prEntrada.FCodEmp, prEntrada.FCodCol, prEntrada.FRefFN); }

void TListaCacheInfoLog::Add(int prCodEmp, int prCodCol, int prRefFN) {
    const std::string chave = std::to_string(prCodEmp) + "." + std::to_string(prCodCol) + "." + std::to_string(prRefFN);
    // An employee processed again for the same month keeps a single line.
    if (cache_agrupado::PorChave(FLista, chave))
        return;
    auto *entrada = new TCacheInfoLog(this);
    entrada->FCodEmp = prCodEmp;
    entrada->FCodCol = prCodCol;
    entrada->FRefFN = prRefFN;
    FLista.emplace_back(chave, entrada);
}

TCacheInfoLog *TListaCacheInfoLog::Get(int prIndex) const { return cache_agrupado::Objeto(FLista, prIndex); }

void TListaCacheInfoLog::Delete(int prIndex) { cache_agrupado::Remove(FLista, prIndex); }

void TListaCacheInfoLog::DeleteEmpresa(int prCodEmp) {
    // Drops the lines and keeps the order of the rest. The entries themselves are not freed here.
    std::erase_if(FLista, [&](const auto &linha) { return linha.second->FCodEmp == prCodEmp; });
}

std::string TListaCacheInfoLog::GetListaCol(int prCodEmp, int prRefFN) const {
    std::string lista;
    for (const auto &[chave, e] : FLista) {
        // Month 0 means no month filter. An employee logged for two months then appears twice:
        // code 7 in two months and code 9 in one can give "7,7,9".
        if (e->FCodEmp != prCodEmp || (prRefFN != 0 && e->FRefFN != prRefFN))
            continue;
        // The comma goes in front of each code but the first, so there is none at the end, and no
        // match gives an empty text.
        if (!lista.empty())
            lista += ",";
        lista += std::to_string(e->FCodCol);
    }
    return lista;
}

// The entries stay owned by the list component until it is freed.
void TListaCacheInfoLog::Clear() { FLista.clear(); }

} // namespace folha
