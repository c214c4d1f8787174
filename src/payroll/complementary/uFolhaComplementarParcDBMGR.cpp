/*
 * Splits header and item rows into instalments held in write sets, which the caller then commits,
 * rolls back or turns into insert statements. A header manager drives the work: it reads the
 * agreement's plan, fills its own write set, then hands its codes to the item manager, which reads
 * the plan again and fills its own set. Both go through the same template, which differs only in
 * the callback that stamps the instalment's columns. The codes of company and agreement must be
 * set before parcelling, since they select the plan. The per-taker managers reuse this flow
 * through virtual methods that open other tables.
 */
#include "payroll/complementary/uFolhaComplementarParcDBMGR.h"

#include "platform/Rounding.h"

#include <memory>

namespace folha {

// For example, 0.01 at 33.33 percent is 0.003333, which becomes 0.0033; the difference is not
// lost, because the caller keeps a running remainder.
Currency ParteDaParcela(Currency prValor, Currency prPercentual) {
    // The exact product rounded once to 4 decimals.
    return Percentual(prValor, prPercentual);
}

namespace parcelamento {

//! The agreement's instalment plan, in the order the database returns it (the last row takes the
//! remainders). Empty when the plan is not by percentage (kind 1, read from the first row) or missing.
std::unique_ptr<TSQLMGR> LePlano(int prEmp, int prAcConv) {
    auto wDAOParcelamento = std::make_unique<TSQLMGR>(nullptr);
    wDAOParcelamento->CommandText("Select * from QRH_EMP_TACCONV_PARC where bdcodemp = " + std::to_string(prEmp) +
                                  " and " + "      bdcodacconv = " + std::to_string(prAcConv));
    // Parcela recognises the last instalment by comparing its position with RecordCount, so the
    // count has to cover the whole plan; going back to the first row also puts the kind tested
    // below on that row.
    wDAOParcelamento->Last();
    wDAOParcelamento->First();
    // The empty test comes first, so the kind is read only when there is a row. A null result
    // tells the callers to leave before they reopen their write sets.
    if (wDAOParcelamento->IsEmpty() || wDAOParcelamento->FN("BDTIPOPARCELAMENTO").AsInteger() != 1)
        return nullptr;
    return wDAOParcelamento;
}

// Packs the date as YYYYMMDD: 5 March 2024 gives 20240000 + 300 + 5 = 20240305, so the integers
// sort as the dates do.
int DataComoInteiro(TDateTime prData) { return prData.Year() * 10000 + prData.Month() * 100 + prData.Day(); }

//! Remainders of the money columns of the source row in hand, by column name.
using TListaSobra = std::map<std::string, Currency>;

//! Appends to `prDestino` one copy of every row of `prOrigem` per instalment of the plan: the money
//! columns (fixed-point on both sides) apportioned, the last instalment taking the remainder; the other
//! columns copied whole; then the instalment's own columns through `prMarca`.
template <class Marca>
void Parcela(TDAOFactory &prDestino, TDAOFactory &prOrigem, TSQLMGR &prPlano, TListaSobra &prSobra,
             const Marca &prMarca) {
    const int parcelas = prPlano.RecordCount();
    // The columns of the source that the instalment table has, and which of them are apportioned.
    struct Par {
        int origem, destino;
        bool dinheiro;
    };
    // Column positions are resolved by name once per call, before the row loops, and serve for all
    // the copies.
    std::vector<Par> pares;
    std::vector<int> dinheiro_origem;
    for (int i = 0; i < prOrigem.FieldCount(); ++i) {
        const bool money = prOrigem.FieldDef(i).type == VarType::Money;
        if (money)
            dinheiro_origem.push_back(i);
        const int d = prDestino.FindField(prOrigem.FieldDef(i).name);
        // A source column that the instalment table lacks is skipped. One that is money on only
        // one side is still paired, but is copied whole instead of being apportioned.
        if (d >= 0)
            pares.push_back({i, d, money && prDestino.FieldDef(d).type == VarType::Money});
    }
    // Each source row runs through the whole plan before the next one, so its copies are appended
    // together, in plan order.
    for (prOrigem.First(); !prOrigem.Eof(); prOrigem.Next()) {
        int posicao = 0;
        for (prPlano.First(); !prPlano.Eof(); prPlano.Next()) {
            ++posicao;
            if (prDestino.FState < 2)
                prDestino.Post();
            prDestino.Append();
            // The balance of each money column starts at the full value of the source row, before
            // any part is taken from it.
            if (posicao == 1)
                for (int i : dinheiro_origem)
                    prSobra[prOrigem.FieldDef(i).name] = prOrigem.Fields(i).AsCurrency(); // null reads 0
            const Currency percentual = prPlano.FN("BDPERCENTUAL").AsCurrency();
            for (const Par &p : pares) {
                if (!p.dinheiro) {
                    prDestino.Fields(p.destino).SetValue(prOrigem.Fields(p.origem).Value());
                    continue;
                }
                // Held by reference, so that the subtraction below carries over to the next
                // instalment.
                Currency &sobra = prSobra[prOrigem.FieldDef(p.origem).name];
                // The last instalment ignores its own percentage. With 0.01 in three parts of
                // 33.33, 33.33 and 33.34 percent, the first two take 0.0033 each and the last
                // takes the 0.0034 left. A plan with a single row therefore takes the whole value,
                // whatever its percentage says.
                const Currency parte =
                    posicao == parcelas ? sobra : ParteDaParcela(prOrigem.Fields(p.origem).AsCurrency(), percentual);
                prDestino.Fields(p.destino).SetValue(Variant(parte));
                sobra -= parte;
            }
            // Runs after the copy, so the instalment's own values replace those copied from source
            // columns of the same name.
            prMarca(prDestino, prPlano);
        }
        prSobra.clear();
    }
    // The last copy is posted too, so that the commit and the script take it in.
    prDestino.Post();
}

} // namespace parcelamento

// --- items ------------------------------------------------------------------------------------------

bool TVerbaFCompParcMGR::Inicializa() {
    TDAOFactory::Inicializa();
    return true;
}

void TVerbaFCompParcMGR::PrepareGravacao() {
    CommandText("select * from QRHF_EMP_TVERBAFC_PARC where  BDCODEMP is null");
}

void TVerbaFCompParcMGR::CommitVerbaFCompParc() { tabela::Commit(*this); }

void TVerbaFCompParcMGR::RollbackVerbaFCompParc() { tabela::Rollback(*this); }

// Without a usable plan the write set stays as it was; with a plan but a null source it is
// reopened and left empty.
void TVerbaFCompParcMGR::ParcelaVerbas(TDAOFactory *prDAOVerbaFC) {
    parcelamento::TListaSobra wListaParcelamentoVerbasSobra;
    const std::unique_ptr<TSQLMGR> wDAOParcelamento = parcelamento::LePlano(FCodigoEmpresa, FCodigoAcConv);
    if (!wDAOParcelamento)
        return;
    // Virtual, so a per-taker item manager opens its own table here while the rest of the method
    // is shared.
    PrepareGravacao();
    if (!prDAOVerbaFC)
        return;
    parcelamento::Parcela(
        *this, *prDAOVerbaFC, *wDAOParcelamento, wListaParcelamentoVerbasSobra,
        [this](TDAOFactory &prParcela, TSQLMGR &prPlano) {
            prParcela.FN("BDCODACCONV").SetValue(Variant(FCodigoAcConv));
            // The instalment's key is its payment date as an integer, built the same way as in the
            // header rows so that the two agree.
            prParcela.FN("BDREFFCPARC")
                .SetValue(Variant(parcelamento::DataComoInteiro(prPlano.FN("BDDATAPAGAMENTO").AsDateTime())));
            prParcela.FN("BDPARCELA").SetValue(prPlano.FN("BDPARCELA").Value());
        });
}

bool TVerbasFolhaCompTomadorParcMGR::Inicializa() {
    TDAOFactory::Inicializa();
    return true;
}

void TVerbasFolhaCompTomadorParcMGR::PrepareGravacao() {
    CommandText("select * from QRHF_EMP_TVERBAFCTOMADOR_PARC where  BDCODEMP is null");
}

// --- headers ----------------------------------------------------------------------------------------

TFolhaComplementarParcMGR::~TFolhaComplementarParcMGR() { delete FDAOVerbaFCParc; }

TFolhaComplementarParcMGR *TFolhaComplementarParcMGR::CreateMgrGravacao(TComponent *prOwner) {
    // FDAOVerbaFCParc is null until it is assigned below, which is why the other methods test it
    // before use.
    auto *m = CreateMgr(prOwner, false);
    m->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDREFFC");
    m->FDAOVerbaFCParc = TVerbaFCompParcMGR::CreateMgr(m, true);
    return m;
}

bool TFolhaComplementarParcMGR::Inicializa() {
    TDAOFactory::Inicializa();
    return true;
}

void TFolhaComplementarParcMGR::PrepareGravacao() {
    CommandText("select * from QRHF_EMP_TFOLHACOMP_PARC where  BDCODEMP is null");
    if (FDAOVerbaFCParc)
        FDAOVerbaFCParc->PrepareGravacao();
}

// Headers go before items, the same order as in the script; the rollback runs the other way round.
void TFolhaComplementarParcMGR::CommitFolhaComplementar() {
    tabela::Commit(*this);
    if (FDAOVerbaFCParc)
        FDAOVerbaFCParc->CommitVerbaFCompParc();
}

void TFolhaComplementarParcMGR::RollbackFolhaComplementar() {
    if (FDAOVerbaFCParc)
        FDAOVerbaFCParc->RollbackVerbaFCompParc();
    tabela::Rollback(*this);
}

void TFolhaComplementarParcMGR::ParcelaCalculo(TDAOFactory *prDAOCalcFC, TDAOFactory *prDAOVerbaFC) {
    parcelamento::TListaSobra wListaParcelamentoCalcSobra;
    const std::unique_ptr<TSQLMGR> wDAOParcelamento = parcelamento::LePlano(FCodigoEmpresa, FCodigoAcConv);
    if (!wDAOParcelamento)
        return;
    // Comes after the plan test and reopens the items too, so rows left from an earlier call do
    // not mix with the new ones.
    PrepareGravacao();
    // A null header source leaves the header set empty, but the items are still parcelled below.
    if (prDAOCalcFC)
        parcelamento::Parcela(*this, *prDAOCalcFC, *wDAOParcelamento, wListaParcelamentoCalcSobra,
                              [this](TDAOFactory &prParcela, TSQLMGR &prPlano) {
                                  const TDateTime data = prPlano.FN("BDDATAPAGAMENTO").AsDateTime();
                                  prParcela.FN("BDCODACCONV").SetValue(Variant(FCodigoAcConv));
                                  prParcela.FN("BDREFFCPARC").SetValue(Variant(parcelamento::DataComoInteiro(data)));
                                  prParcela.FN("BDDATAPAGFC").SetValue(Variant(data));
                                  prParcela.FN("BDPARCELA").SetValue(prPlano.FN("BDPARCELA").Value());
                              });
    if (!FDAOVerbaFCParc)
        return;
    // The item manager looks up the plan by its own copies of these codes, so they must be passed
    // on before ParcelaVerbas.
    FDAOVerbaFCParc->SetCodigoEmpresa(FCodigoEmpresa);
    FDAOVerbaFCParc->SetCodigoAcConv(FCodigoAcConv);
    FDAOVerbaFCParc->SetCodigoColaborador(FCodigoColaborador);
    FDAOVerbaFCParc->ParcelaVerbas(prDAOVerbaFC);
}

std::unique_ptr<TListaScript> TFolhaComplementarParcMGR::CommitFolhaComplementarScript() {
    auto script = std::make_unique<TListaScript>();
    script->AddAll(*GetInsertListaScript({}));
    if (FDAOVerbaFCParc)
        script->AddAll(*FDAOVerbaFCParc->GetInsertListaScript({}));
    return script;
}

void TFolhaComplementarParcMGR::ExcluiCalc(int prEmp, int prCol, int prRef, int prRefFN) {
    CommandText("delete from QRHF_EMP_TFOLHACOMP_PARC where BDCODEMP = " + std::to_string(prEmp) +
                    " and BDCODCOL = " + std::to_string(prCol) + " and BDREFFC = " + std::to_string(prRef) +
                    " and BDREFFN = " + std::to_string(prRefFN),
                TExecuteAs::eaExecute);
    // The per-taker table keeps the month in BDREFTOMADOR, where the plain one uses BDREFFN.
    CommandText("delete from QRHF_EMP_TFOLTOMCOMP_PARC where BDCODEMP = " + std::to_string(prEmp) +
                    " and BDCODCOL = " + std::to_string(prCol) + " and BDREFFC = " + std::to_string(prRef) +
                    " and BDREFTOMADOR = " + std::to_string(prRefFN),
                TExecuteAs::eaExecute);
}

// Both bounds are included: equal bounds select the same rows as ExcluiCalc, and a start above the
// end deletes nothing.
void TFolhaComplementarParcMGR::ExcluiCalc_Periodo(int prEmp, int prCol, int prRef, int prRefFNIni, int prRefFNFim) {
    const std::string chave = " where BDCODEMP = " + std::to_string(prEmp) +
                              " and BDCODCOL = " + std::to_string(prCol) + " and BDREFFC = " + std::to_string(prRef);
    const std::string periodo = " between " + std::to_string(prRefFNIni) + " and " + std::to_string(prRefFNFim);
    CommandText("delete from QRHF_EMP_TFOLHACOMP_PARC" + chave + " and BDREFFN" + periodo, TExecuteAs::eaExecute);
    CommandText("delete from QRHF_EMP_TFOLTOMCOMP_PARC" + chave + " and BDREFTOMADOR" + periodo, TExecuteAs::eaExecute);
}

// The base destructor frees the item manager; a delete here as well would free it twice.
TFolhaComplementarTomadorParcMGR::~TFolhaComplementarTomadorParcMGR() = default;

TFolhaComplementarTomadorParcMGR *TFolhaComplementarTomadorParcMGR::CreateMgrGravacao(TComponent *prOwner) {
    auto *m = CreateMgr(prOwner, false);
    // Owned by the header (whose destructor frees it), so that it never outlives it.
    m->FDAOVerbaFCParc = TVerbasFolhaCompTomadorParcMGR::CreateMgr(m, true);
    return m;
}

bool TFolhaComplementarTomadorParcMGR::Inicializa() {
    TDAOFactory::Inicializa();
    return true;
}

// Replaces the base method instead of extending it, since that one would open the plain header
// table. The items are reopened through the virtual call, which reaches the per-taker table.
void TFolhaComplementarTomadorParcMGR::PrepareGravacao() {
    CommandText("select * from QRHF_EMP_TFOLTOMCOMP_PARC where  BDCODEMP is null");
    if (FDAOVerbaFCParc)
        FDAOVerbaFCParc->PrepareGravacao();
}

void TFolhaComplementarTomadorParcMGR::CommitFolhaComplementar() {
    TFolhaComplementarParcMGR::CommitFolhaComplementar();
}

void TFolhaComplementarTomadorParcMGR::RollbackFolhaComplementar() {
    TFolhaComplementarParcMGR::RollbackFolhaComplementar();
}

} // namespace folha
