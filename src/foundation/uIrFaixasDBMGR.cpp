/*
 * Picks the income-tax bands and dependant value that apply to a calculation, and apportions a
 * month's earlier amounts and simplified discount among the shares of a gross base. SelectCalc
 * loads up to four sets, the specific and the generic table for the reference and for the
 * following month, and CommandText copies their rows into linhas_ in search order. SearchCalc then
 * places a set on a row and leaves FAchouGenerica and FValDepIR for later calls to read.
 * SelectCalc therefore has to run before SearchCalc, and SearchCalc before ConjuntoDaBusca or
 * GetDescontoMinimo.
 */
#include "foundation/uIrFaixasDBMGR.h"

#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uEmpCalc.h"

#include <cstdio>
#include <tuple>

namespace folha {

// --- simplified-discount controller -------------------------------------------------------------
TControlaDesSimplificadoIR::TControlaDesSimplificadoIR(TComponent *AOwner) : TComponent(AOwner) { InicializaDados(); }

TControlaDesSimplificadoIR::~TControlaDesSimplificadoIR() = default;

// nao_rateado marks amounts that have not been apportioned yet. Zero could not serve as the mark,
// because a share of zero is a valid result and would be worked out again. Clearing
// FListaCalcRateio destroys the shares, so pointers to them handed out by getObjRateio end here.
void TControlaDesSimplificadoIR::InicializaDados() {
    const Currency zero, nao_rateado = Currency::FromUnits(-1);
    FBaseIRBruta = FValorSimplificado = FValorDeducoesLegais = FValorPrevidencia = zero;
    FBaseIRBrutaAnterior = FValorDeducoesLegaisAnteriores = FValorPrevidenciaAnteriores = zero;
    FBaseIRBrutaAnteriorRateado = FValorDeducoesLegaisAnterioresRateado = nao_rateado;
    FValorPrevidenciaAnterioresRateado = FValorSimplificadoRateio = nao_rateado;
    FBaseIRBrutaJaSomouDeducoesLegais = FCalculoBase13 = FParametroColaborador = FUTILIZOUSIMPLIFICADO = false;
    FORDEMCALCATU = 0;
    FDeducoesUtilizadasNaComparacao = FIRSEMSIMPLIFICADO = FIRCOMSIMPLIFICADO = zero;
    FListaCalcRateio.clear();
}

// The discount has to be strictly greater than the deductions. With a discount of 500 against
// legal deductions of 300, 150 for dependants and 50 in FValorPrevidencia, the sum is 500 and the
// answer is false. The sum is stored whatever the answer, so it can be read afterwards.
bool TControlaDesSimplificadoIR::DeveUtilizarValorSimplificado(Currency prValDependentes, Currency prBaseIR) {
    FDeducoesUtilizadasNaComparacao =
        FValorDeducoesLegais + prValDependentes + FValorDeducoesLegaisAnteriores + FValorPrevidencia;
    return FParametroColaborador && FValorSimplificado > FDeducoesUtilizadasNaComparacao && prBaseIR > Currency();
}

// Finds the share by its order number, or creates it on first use, so the result is not null. The
// list owns the share; the pointer survives later additions because the object sits on the heap,
// not inside the list element.
TControlaDesSimplificadoIR *TControlaDesSimplificadoIR::getObjRateio(int prOrdem) {
    const std::string chave = std::to_string(prOrdem);
    for (auto &[k, obj] : FListaCalcRateio)
        if (k == chave)
            return obj.get();
    FListaCalcRateio.emplace_back(chave, std::make_unique<TControlaDesSimplificadoIR>(nullptr));
    return FListaCalcRateio.back().second.get();
}

// Gives the object whose apportioned fields hold the part of the current calculation. An order of
// 0 or less means no apportionment, and this object takes the full amounts. Otherwise the share's
// own FBaseIRBruta must be set before the call, since both the remainder and the proportion are
// worked out from it.
TControlaDesSimplificadoIR *TControlaDesSimplificadoIR::getObjCalcAtu() {
    const Currency nao_rateado = Currency::FromUnits(-1);
    if (FORDEMCALCATU <= 0) {
        FBaseIRBrutaAnteriorRateado = FBaseIRBrutaAnterior;
        FValorDeducoesLegaisAnterioresRateado = FValorDeducoesLegaisAnteriores;
        FValorPrevidenciaAnterioresRateado = FValorPrevidenciaAnteriores;
        FValorSimplificadoRateio = FValorSimplificado;
        return this;
    }
    TControlaDesSimplificadoIR *S = getObjRateio(FORDEMCALCATU);
    // A share is apportioned once. Later calls return the stored parts, even if bases have changed
    // since, until InicializaDados clears the list.
    if (S->FBaseIRBrutaAnteriorRateado != nao_rateado)
        return S;
    Currency restante = FBaseIRBruta, base, deducoes, previdencia, simplificado;
    // restante is the gross base that no listed share has claimed, this one included. The other
    // sums cover only shares already apportioned, since the mark in the rest is not an amount.
    for (auto &[k, obj] : FListaCalcRateio) {
        restante -= obj->FBaseIRBruta;
        if (obj.get() != S && obj->FBaseIRBrutaAnteriorRateado != nao_rateado) {
            base += obj->FBaseIRBrutaAnteriorRateado;
            deducoes += obj->FValorDeducoesLegaisAnterioresRateado;
            previdencia += obj->FValorPrevidenciaAnterioresRateado;
            simplificado += obj->FValorSimplificadoRateio;
        }
    }
    // Example with a gross base of 4000 and an earlier base of 1000. A first share of 1000 leaves
    // 3000 unclaimed, so it gets 0.25 of the earlier base, 250. When a second share of 3000 is
    // added nothing remains, and it gets 1000 - 250 = 750. A share is treated as the last as soon
    // as the listed bases add up to the gross base, so the bases have to be filled in one share at
    // a time.
    if (!restante.IsZero()) {
        // The share's part of the month's earlier amounts, by its part of the gross base.
        Currency P = FBaseIRBruta.IsZero() ? Currency() : S->FBaseIRBruta / FBaseIRBruta;
        S->FBaseIRBrutaAnteriorRateado = ArredondaJOV(P * FBaseIRBrutaAnterior, 2);
        S->FValorDeducoesLegaisAnterioresRateado = ArredondaJOV(P * FValorDeducoesLegaisAnteriores, 2);
        S->FValorPrevidenciaAnterioresRateado = ArredondaJOV(P * FValorPrevidenciaAnteriores, 2);
        S->FValorSimplificadoRateio = ArredondaJOV(P * FValorSimplificado, 2);
    } else {
        // The last share takes what the others left, so that the parts add up exactly.
        S->FBaseIRBrutaAnteriorRateado = FBaseIRBrutaAnterior - base;
        S->FValorDeducoesLegaisAnterioresRateado = FValorDeducoesLegaisAnteriores - deducoes;
        S->FValorPrevidenciaAnterioresRateado = FValorPrevidenciaAnteriores - previdencia;
        S->FValorSimplificadoRateio = FValorSimplificado - simplificado;
    }
    return S;
}

// --- manager ------------------------------------------------------------------------------------
TIrFaixasMGR *TIrFaixasMGR::CreateMgr(TComponent *prOwner, bool prCad, bool prComGenerica) {
    auto *m = Criar(prOwner, Modulos.Modulo(prCad));
    auto companion = [&] { return Criar(m, Modulos.Consulta); };
    if (prComGenerica) {
        m->FDAOGenerica = companion();
        // Must be set before the set is loaded, because CommandText chooses the sort order by it
        // and Proxima compares keys by it.
        m->FDAOGenerica->generica_ = true;
        m->FDAOGenericaMesSeguinte = companion();
        m->FDAOGenericaMesSeguinte->generica_ = true;
    }
    m->FDAOMesSeguinte = companion();
    m->FDAOReducaoIR = TQRHF_TABELAS_TIRREDFAIXASMGR::CreateMgr(m, false);
    m->FDAOReducaoIRMesSeguinte = TQRHF_TABELAS_TIRREDFAIXASMGR::CreateMgr(m, false);
    return m;
}

// Sets the companion pointers to null, so it has to come before CreateMgr attaches them; run
// later, it would cut the searches off from those sets.
bool TIrFaixasMGR::Inicializa() {
    TMgr::Inicializa();
    FCompCalc = FCompCalcSeg = 0;
    FDAOMesSeguinte = FDAOGenerica = FDAOGenericaMesSeguinte = nullptr;
    FDAOReducaoIR = FDAOReducaoIRMesSeguinte = nullptr;
    FValDepIR = Currency();
    FAchouGenerica = false;
    linhas_.clear();
    cur_ = -1;
    reducoes_.clear();
    return true;
}

// Besides running the statement, keeps linhas_ and cur_ in step with the data set. A statement in
// eaExecute mode returns no rows and leaves both as they were.
void TIrFaixasMGR::CommandText(const std::string &sql, TExecuteAs mode, bool unused) {
    // The index is dropped before the new result opens, because its fields may not exist among the
    // new columns.
    if (mode != TExecuteAs::eaExecute)
        SetIndexFieldNames("");
    TMgr::CommandText(sql, mode, unused);
    if (mode == TExecuteAs::eaExecute)
        return;
    linhas_.clear();
    cur_ = -1;
    const char *ordem =
        generica_ ? "BDCODIR;BDTIPOCALCFIR;BDREFIR;BDFAIXAIR" : "BDCODIR;BDTIPOCALCFIR;BDCODTCA;BDREFIR;BDFAIXAIR";
    int c_cod = FindField("BDCODIR"), c_tipo = FindField("BDTIPOCALCFIR"), c_tca = FindField("BDCODTCA"),
        c_ref = FindField("BDREFIR"), c_faixa = FindField("BDFAIXAIR");
    if (c_cod < 0 || c_tipo < 0 || c_tca < 0 || c_ref < 0 || c_faixa < 0)
        return; // a consultation, not the versions of a calculation
    // Kept in the order of the searches, as the data set, so that a found row is the same in both.
    SetIndexFieldNames(ordem);
    int c_aliq = FindField("BDALIQIR"), c_parc = FindField("BDPARCDEDIR"), c_dep = FindField("BDVALDEPIR"),
        c_min = FindField("BDDESCMINIR"), c_simpl = FindField("BDDESCONTOSIMPLIFICADO");
    // These columns are optional; one that the statement did not select counts as zero.
    auto money = [&](int c) { return c < 0 ? Currency() : Fields(c).AsCurrency(); };
    linhas_.reserve(size_t(RecordCount()));
    // A table without a one-off kind may hold 0 or null in BDCODTCA: both mean none, and the statements
    // that load the sets already choose the rows by COALESCE(BDCODTCA, 0), so a null is kept as 0.
    for (First(); !Eof(); Next())
        linhas_.push_back({Fields(c_cod).AsInteger(), Fields(c_tipo).AsInteger(),
                           Fields(c_tca).IsNull() ? 0 : Fields(c_tca).AsInteger(), Fields(c_ref).AsInteger(),
                           money(c_faixa), money(c_aliq), money(c_parc), money(c_dep), money(c_min), money(c_simpl)});
    // The copying loop ended past the last record. Going back puts the data set on the row that
    // cur_ names.
    First();
    cur_ = linhas_.empty() ? -1 : 0;
}

// Returns the position of the first row whose key is not below the wanted one, or the row count
// when every key is below it. The result need not match, so callers compare the row themselves.
// With reference and band 0 it lands on the first row of a code, type and kind. With a reference
// newer than the loaded version it passes that version and lands on the next key.
int TIrFaixasMGR::Proxima(int codir, int tipo, int tca, int ref, Currency faixa) const {
    auto chave = [&](const Linha &l) {
        // The generic set is not sorted by BDCODTCA, so the kind is levelled to 0 on both sides;
        // comparing it would break the order the scan relies on.
        return std::make_tuple(l.codir, l.tipo, generica_ ? 0 : l.tca, l.ref, l.faixa);
    };
    auto procurada = std::make_tuple(codir, tipo, generica_ ? 0 : tca, ref, faixa);
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (!(chave(linhas_[i]) < procurada))
            return int(i);
    return int(linhas_.size());
}

// linhas_ counts from 0 and the data set from 1, hence the added 1. A negative position leaves the
// data set where it is.
void TIrFaixasMGR::Posiciona(int i) {
    cur_ = i;
    if (i >= 0)
        SetRecNo(i + 1);
}

// Loads every available set for one type, kind and reference, and keeps both months for the
// searches. Each set holds the versions of all table codes, so one load serves searches for
// different codes.
void TIrFaixasMGR::SelectCalc(int prTipoCalcIR, int prCodTCA, int prRef) {
    FCompCalc = prRef;
    FCompCalcSeg = IncReferencia(prRef, 1);
    // Emptied so that reduction rows are read again after each load.
    reducoes_.clear();
    const std::string campos = "select d.BDCODIR, d.BDREFIR, d.BDVALDEPIR, d.BDDESCMINIR, d.BDTIPOCALCFIR, d.BDCODTCA, "
                               "d.BDDESCONTOSIMPLIFICADO, f.BDORDEMIR, f.BDFAIXAIR, f.BDALIQIR, f.BDPARCDEDIR from "
                               "qrhf_tabelas_tirdados d left outer join qrhf_tabelas_tirfaixas f on (d.bdcodir = "
                               "f.bdcodir and d.bdcoddir = f.bdcoddir) ";
    const std::string ordem = " order by d.bdcodir, d.bdcoddir, d.bdtipocalcfir, d.bdrefir, f.bdfaixair";
    // The newest reference is sought over all kinds. If type 1 of a code has kind 0 at reference
    // 20 and kind 5 only at reference 10, a request for kind 5 at 20 returns no row for that code,
    // because the newest reference is 20.
    auto especifica = [&](int tca, int ref) {
        // The one-off kind chooses the rows, not the version.
        return campos + "where d.bdtipocalcfir = " + std::to_string(prTipoCalcIR) +
               " and COALESCE(d.bdcodtca, 0) = " + std::to_string(tca) +
               " and d.bdrefir = (select max(x.bdrefir) from qrhf_tabelas_tirdados x where x.bdcodir = d.bdcodir and "
               "x.bdtipocalcfir = d.bdtipocalcfir and x.bdrefir <= " +
               std::to_string(ref) + ")" + ordem;
    };
    // Here the inner select is also limited to kind 0, so a newer version of another kind cannot
    // hide the generic one.
    auto generica = [&](int ref) {
        return campos +
               "where d.bdtipocalcfir = 0 and COALESCE(d.bdcodtca, 0) = 0 and d.bdrefir = (select "
               "max(x.bdrefir) from qrhf_tabelas_tirdados x where x.bdcodir = d.bdcodir and x.bdtipocalcfir = "
               "0 and COALESCE(x.bdcodtca, 0) = 0 and x.bdrefir <= " +
               std::to_string(ref) + ")" + ordem;
    };
    CommandText(especifica(prCodTCA, FCompCalc));
    // The following month is loaded for kind 0 only. A SearchCalc for another kind therefore finds
    // no match in this set and goes on to the generic one.
    if (FDAOMesSeguinte)
        FDAOMesSeguinte->CommandText(especifica(0, FCompCalcSeg));
    if (FDAOGenerica)
        FDAOGenerica->CommandText(generica(FCompCalc));
    if (FDAOGenericaMesSeguinte)
        FDAOGenericaMesSeguinte->CommandText(generica(FCompCalcSeg));
}

// Tries the sets in order and stops at the first match: with prPagMesPost the following month's
// specific and generic sets, then in either case this set, and last the generic set of the chosen
// month. Sets are moved even when they do not match. FAchouGenerica tells which kind of set the
// search ended on, not whether it succeeded; the return value tells that.
bool TIrFaixasMGR::SearchCalc(int prCodIr, int prTipoCalcIR, int prCodTCA, bool prPagMesPost) {
    FAchouGenerica = false;
    const Currency zero;
    if (prPagMesPost) {
        if (TIrFaixasMGR *seg = FDAOMesSeguinte; seg && !seg->linhas_.empty()) {
            int n = int(seg->linhas_.size());
            // Proxima may return the row count, so the position is held to the last row.
            int i = std::min(seg->Proxima(prCodIr, prTipoCalcIR, prCodTCA, FCompCalcSeg, zero), n - 1);
            if (i == n - 1) {
                // On the last row: back to the first row of its version.
                const Linha &u = seg->linhas_[size_t(i)];
                // The walk compares reference, type and kind but not the code, so it can run into
                // a lower code. With codes 1 and 2 at reference 10, two rows each, and code 2
                // wanted for month 11, it starts at row 3 and stops at row 0, which belongs to
                // code 1. The check below rejects that row, and the second lookup finds row 2.
                while (i > 0 && seg->linhas_[size_t(i - 1)].ref == u.ref &&
                       seg->linhas_[size_t(i - 1)].tipo == u.tipo && seg->linhas_[size_t(i - 1)].tca == u.tca)
                    --i;
            }
            auto procurada = [&](int k) {
                const Linha &l = seg->linhas_[size_t(k)];
                return l.codir == prCodIr && l.tipo == prTipoCalcIR && l.tca == prCodTCA;
            };
            // The set holds one version per table code, usually older than the following month: when
            // another code sorts after the wanted one the search lands there, so the wanted code's rows
            // are looked up again from their start.
            if (!procurada(i))
                if (int j = seg->Proxima(prCodIr, prTipoCalcIR, prCodTCA, 0, zero); j < n && procurada(j))
                    i = j;
            seg->Posiciona(i);
            if (procurada(i)) {
                FValDepIR = seg->linhas_[size_t(i)].valdep;
                return true;
            }
        }
        if (TIrFaixasMGR *gs = FDAOGenericaMesSeguinte; gs && !gs->linhas_.empty()) {
            int n = int(gs->linhas_.size());
            int i = std::min(gs->Proxima(prCodIr, 0, 0, FCompCalcSeg, zero), n - 1);
            if (i == n - 1) {
                const Linha &u = gs->linhas_[size_t(i)];
                while (i > 0 && gs->linhas_[size_t(i - 1)].ref == u.ref && gs->linhas_[size_t(i - 1)].tipo == 0)
                    --i;
            } else {
                while (i > 0 && gs->linhas_[size_t(i)].ref > FCompCalcSeg)
                    --i;
            }
            // The kind is not compared here, so a request for any kind accepts the following
            // month's generic table.
            auto procurada = [&](int k) {
                const Linha &l = gs->linhas_[size_t(k)];
                return l.codir == prCodIr && l.tipo == 0;
            };
            if (!procurada(i)) // as above: the wanted code's version from its first row
                if (int j = gs->Proxima(prCodIr, 0, 0, 0, zero); j < n && procurada(j))
                    i = j;
            gs->Posiciona(i);
            if (procurada(i)) {
                FAchouGenerica = true;
                FValDepIR = gs->linhas_[size_t(i)].valdep;
                return true;
            }
        }
    }
    {
        // Reference 0 is below any real one, and the set holds a single version per code and type,
        // so this lands on that version's first row.
        int i = Proxima(prCodIr, prTipoCalcIR, prCodTCA, 0, zero);
        if (i < int(linhas_.size())) {
            Posiciona(i);
            const Linha &l = linhas_[size_t(i)];
            if (l.codir == prCodIr && l.tipo == prTipoCalcIR && l.tca == prCodTCA) {
                const Linha *dep = prPagMesPost ? (FDAOMesSeguinte ? FDAOMesSeguinte->Atual() : nullptr) : &l;
                FValDepIR = dep ? dep->valdep : Currency();
                return true;
            }
        } else if (!linhas_.empty()) {
            Posiciona(int(linhas_.size()) - 1);
        }
    }
    TIrFaixasMGR *gen = prPagMesPost ? FDAOGenericaMesSeguinte : FDAOGenerica;
    if (!gen)
        return false;
    // Set before the outcome is known, so that after a failed search ConjuntoDaBusca still leads
    // to the generic set.
    FAchouGenerica = true;
    int i = gen->Proxima(prCodIr, 0, 0, 0, zero);
    if (i >= int(gen->linhas_.size())) {
        if (!gen->linhas_.empty())
            gen->Posiciona(int(gen->linhas_.size()) - 1);
        FValDepIR = gen->Atual() ? gen->Atual()->valdep : Currency();
        return false;
    }
    gen->Posiciona(i);
    const Linha &l = gen->linhas_[size_t(i)];
    FValDepIR = l.valdep;
    // Generic rows have kind 0, so a request for another kind returns false here although the set
    // now stands on the right code. TemTabela accepts that case.
    return l.codir == prCodIr && l.tipo == 0 && l.tca == prCodTCA;
}

// Accepts what SearchCalc accepts, and also a generic row of the wanted code when only the kind
// differs. For kind 5 with just a generic table, SearchCalc returns false but leaves the generic
// set on the code's row, and the last check answers true. The set stays positioned for the caller.
bool TIrFaixasMGR::TemTabela(int prCodIr, int prTipoCalcIR, int prCodTCA, bool prPagMesPost) {
    if (SearchCalc(prCodIr, prTipoCalcIR, prCodTCA, prPagMesPost))
        return true;
    // Profit sharing is taxed exclusively at source with its own table (Lei 10.101/2000 art. 3 §5): the
    // monthly table does not stand in for it.
    constexpr int tipoCalcIRPLR = 8;
    if (!FAchouGenerica || prTipoCalcIR == tipoCalcIRPLR)
        return false;
    const TIrFaixasMGR *generica = ConjuntoDaBusca(prPagMesPost);
    const Linha *l = generica ? generica->Atual() : nullptr;
    return l && l->codir == prCodIr && l->tipo == 0;
}

// Depends on FAchouGenerica from the last SearchCalc, so it needs the same prPagMesPost as that
// search. The result is null when the chosen companion was not created.
TIrFaixasMGR *TIrFaixasMGR::ConjuntoDaBusca(bool prPagMesPost) {
    if (FAchouGenerica)
        return prPagMesPost ? FDAOGenericaMesSeguinte : FDAOGenerica;
    return prPagMesPost ? FDAOMesSeguinte : this;
}

// Null means that there is no reduction manager; a key without rows gives an empty list. The
// pointer leads into reducoes_, so it must not be kept across SelectCalc or Inicializa, which
// clear it.
const std::vector<TQRHF_TABELAS_TIRREDFAIXASMGR::Faixa> *
TIrFaixasMGR::SelectCalcReducaoIR(int prCodIr, int prTipoCalcRed, bool prPagMesPost) {
    TQRHF_TABELAS_TIRREDFAIXASMGR *dao = prPagMesPost ? FDAOReducaoIRMesSeguinte : FDAOReducaoIR;
    if (!dao)
        return nullptr;
    // The reduction rows depend only on these keys: a calculation asks for them on every tax.
    const int competencia = prPagMesPost ? FCompCalcSeg : FCompCalc;
    const auto chave = std::make_tuple(prCodIr, prTipoCalcRed, competencia);
    auto lida = reducoes_.find(chave);
    // An empty result is stored too, so a key without rows is not queried again. The rows are
    // copied because the next read replaces those held by dao.
    if (lida == reducoes_.end()) {
        dao->SelectFaixaReducaoCompetencia(prCodIr, prTipoCalcRed, competencia);
        lida = reducoes_.emplace(chave, dao->Faixas()).first;
    }
    return &lida->second;
}

// Searches the reference month only. The search moves the current row and sets FAchouGenerica, so
// a position from an earlier search is lost.
Currency TIrFaixasMGR::ValDepIR(int prCodIR, int prTipoCalcIR, int prCodTCA) {
    SearchCalc(prCodIR, prTipoCalcIR, prCodTCA, false);
    return FValDepIR;
}

// Reads the current record of the data set, so it also works after a consultation that leaves
// linhas_ empty. FValDepIR, by contrast, comes from the last search.
Currency TIrFaixasMGR::GetValDepIR() {
    int c = FindField("BDVALDEPIR");
    return c < 0 ? Currency() : Fields(c).AsCurrency();
}

int TIrFaixasMGR::GetCODTCA() {
    int c = FindField("BDCODTCA");
    return c < 0 ? 0 : Fields(c).AsInteger();
}

// Gives zero when the chosen set is absent or has no current row.
Currency TIrFaixasMGR::GetDescontoMinimo() {
    TIrFaixasMGR *set = FAchouGenerica ? (FCompCalcSeg != 0 ? FDAOGenericaMesSeguinte : FDAOGenerica)
                                       : (FCompCalcSeg != 0 ? FDAOMesSeguinte : this);
    if (!set)
        return {};
    const Linha *l = set->Atual();
    return l ? l->descmin : Currency();
}

// Reloads the sets for type 1 and kind 0, so a caller in the middle of another calculation has to
// run SelectCalc again afterwards. A company without parameters for the reference uses table 1.
Currency TIrFaixasMGR::ValorDep(int prCodEmp, int prRef, int prQtdDep) {
    // The company's IR table code, from its calculation parameters of the reference (read without
    // moving the session's reference month).
    std::unique_ptr<TEmpCalc> emp(TEmpCalc::CreateMgr(nullptr, false));
    SelectCalc(1, 0, prRef);
    emp->Select_Calc("BDCODEMP = " + std::to_string(prCodEmp), prRef);
    const int codigo = emp->Eof() ? 1 : emp->GetCodIr();
    SearchCalc(codigo, 1, 0, false);
    TIrFaixasMGR *set = FDAOGenerica ? FDAOGenerica : this;
    const Linha *l = set->Atual();
    return (l ? l->valdep : Currency()) * int64_t(prQtdDep);
}

// The result has only the discount column, so CommandText treats it as a consultation and leaves
// linhas_ empty; the value has to be read from the data set. The join repeats it for each band,
// and a table without bands still gives one row.
void TIrFaixasMGR::GetDescontoMinimoRef(int prRef) {
    CommandText(
        "select  d.BDDESCMINIR  from qrhf_tabelas_tirdados d left outer join qrhf_tabelas_tirfaixas f on "
        "(d.bdcodir = f.bdcodir and d.bdcoddir = f.bdcoddir) where d.bdtipocalcfir = 0 and COALESCE(d.bdcodtca, "
        "0) = 0 and (d.bdrefir = (select FIRST 1 bdrefir from qrhf_tabelas_tirdados x                where "
        "x.bdcodir = d.bdcodir and x.bdtipocalcfir = 0 and COALESCE(x.bdcodtca, 0) = 0                and "
        "x.bdrefir <= " +
        std::to_string(prRef) +
        " ORDER BY X.bdrefir desc)) order by d.bdcodir, d.bdcoddir, d.bdtipocalcfir, d.bdrefir, f.bdfaixair");
}

// BDCODTCA is not selected, so linhas_ is left empty and SearchCalc finds nothing in this set
// until SelectCalc loads it again. The same holds for the two listings below.
void TIrFaixasMGR::SelectFaixasIR(int prCODIR, int prCODDIR) {
    CommandText("select bdCODIR, bdREFIR, bdOrdemIR,  bdfaixair, bdaliqir, bdcoddir, bdPARCDEDIR, bdtipocalcfir from "
                "QRHF_TABELAS_TIRFAIXAS where (BDCODIR = " +
                std::to_string(prCODIR) + ") and (BDCODDIR = " + std::to_string(prCODDIR) + ") order by BDOrdemIR");
}

namespace irfaixas_detail {
const char *SelectFaixas = "select BDCODIR, BDCODDIR, bdREFIR, BDORDEMIR, BDFAIXAIR, BDALIQIR, BDPARCDEDIR, "
                           "BDTIPOCALCFIR from QRHF_TABELAS_TIRFAIXAS";
}

void TIrFaixasMGR::GetConsultaFaixasIR(int prCODIR, int prCODDIR) {
    CommandText(std::string(irfaixas_detail::SelectFaixas) + " where (BDCODIR = " + std::to_string(prCODIR) +
                ") and (BDCODDIR = " + std::to_string(prCODDIR) + ") order by BDFAIXAIR");
}

// prWhere goes into the statement as it stands, so it has to bring its own "where", or be empty to
// list all bands.
void TIrFaixasMGR::GetConsultaFaixasIR(const std::string &prWhere) {
    CommandText(std::string(irfaixas_detail::SelectFaixas) + " " + prWhere + " order by BDFAIXAIR");
}

// Tells whether a band with the same limit already exists for the code, reference, type and kind.
bool TIrFaixasMGR::ExisteFaixa(TComponent *prOwner, const Variant &prCodIR, const Variant &prTipoCalcIR,
                               const Variant &prCodTCA, const Variant &prRefIR, const Variant &prOrdemIR,
                               double prFaixaIR) {
    // A separate manager runs the count, so the caller's rows and position stay untouched. It is
    // destroyed on return.
    std::unique_ptr<TIrFaixasMGR> mgr(Criar(prOwner, Modulos.Consulta));
    char buf[64];
    // Fifteen significant digits give 1903.98 as written, without the binary remainder of the
    // double. The decimal sign follows the locale, and a comma would split the number in SQL, so
    // it is turned into a point.
    std::snprintf(buf, sizeof buf, "%.15g", prFaixaIR);
    std::string faixa = StringReplace(buf, ",", ".");
    std::string where = "where bdcodir =  " + std::to_string(prCodIR.AsInteger()) +
                        " and bdrefir = " + std::to_string(prRefIR.AsInteger()) +
                        " and bdtipocalcfir = " + std::to_string(prTipoCalcIR.AsInteger()) + " " +
                        "and bdcodtca = " + std::to_string(prCodTCA.AsInteger()) + " ";
    // A band being edited is left out by its order number, or it would be found as its own
    // duplicate. A null order means a new band, which is compared with all the stored ones.
    if (!prOrdemIR.IsNull())
        where += "and bdORDEMIR <> " + std::to_string(prOrdemIR.AsInteger()) + " and bdfaixair = " + faixa;
    else
        where += "and bdfaixair = " + faixa;
    mgr->CommandText("select count(bdcodir) \"contador\" from qrhf_tabelas_tirfaixas " + where);
    return mgr->FieldByName("contador").AsInteger() > 0;
}

} // namespace folha
