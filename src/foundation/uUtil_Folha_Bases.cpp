/*
 * Sorts pay items into a tree of base, incidence and pay item, totals them on request, and
 * computes the termination FGTS fines that can be written back to an accounting entry. An item
 * enters at TListBases::pAdd and is handed down by unique_ptr through TBase and TIncidencias to
 * TListVerbasBase, with missing levels created on the way. Totals are walked afresh at each call,
 * so no cached sum needs refreshing after an add. TBasesResc stands apart from the tree: its
 * getters work on public fields the caller fills in, and VerificaSeJaHouveContabilizacao has to
 * find a posting before AtualizaTabelaQSUC writes to it.
 */
#include "foundation/uUtil_Folha_Bases.h"

#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"

namespace folha {

// --- bases consultation ----------------------------------------------------------------------------

void TListVerbasBase::pAdd(int prCodigo, const std::string &prDescricao, TVerbaProvDesc prProvento, Currency prValor) {
    pAdd(std::make_unique<TVerbaBase>(prCodigo, prDescricao, prProvento, prValor));
}

// Takes ownership of prVerba, which must not be null. On a match only the amount is carried over
// and the incoming object is freed on return, so the entry keeps its first description and kind:
// code 10 with 100.00 and then 50.00 leaves one entry of 150.00.
void TListVerbasBase::pAdd(std::unique_ptr<TVerbaBase> prVerba) {
    for (auto it = FLista.rbegin(); it != FLista.rend(); ++it)
        if ((*it)->Codigo == prVerba->Codigo) {
            (*it)->Valor = (*it)->Valor + prVerba->Valor;
            return;
        }
    FLista.push_back(std::move(prVerba));
}

// The label is set on each add because a new TIncidencias starts as viNao_Incide, and
// TBase::fIndex finds it by this label.
void TIncidencias::pAdd(TVerbaIncidencia prIncidencia, std::unique_ptr<TVerbaBase> prVerba) {
    TipoIncidencia = prIncidencia;
    FLista.pAdd(std::move(prVerba));
}

void TIncidencias::pAdd(TVerbaIncidencia prIncidencia, int prCodigo, const std::string &prDescricao,
                        TVerbaProvDesc prProvento, Currency prValor) {
    pAdd(prIncidencia, std::make_unique<TVerbaBase>(prCodigo, prDescricao, prProvento, prValor));
}

Currency TIncidencias::fSomaProventos() const {
    Currency soma;
    for (int i = 0; i < FLista.Count(); ++i)
        if (FLista.fGet(i)->Provento == TVerbaProvDesc::vpdProvento)
            soma = soma + FLista.fGet(i)->Valor;
    return soma;
}

// Subtracts each deduction, so items of 30.00 and 20.00 give -50.00. fSoma can then simply add the
// two sums: earnings of 200.00 make 150.00.
Currency TIncidencias::fSomaDescontos() const {
    Currency soma;
    for (int i = 0; i < FLista.Count(); ++i)
        if (FLista.fGet(i)->Provento == TVerbaProvDesc::vpdDesconto)
            soma = soma - FLista.fGet(i)->Valor;
    return soma;
}

// Type and caption are overwritten by each add, so the caption of the last item added is the one
// that stays.
void TBase::pAdd(TTipoBase prTipo, TVerbaIncidencia prIncidencia, std::unique_ptr<TVerbaBase> prVerba,
                 const std::string &prCaption) {
    TipoBase = prTipo;
    Caption = prCaption;
    // The position is taken before the push, so i stays -1 for a new incidence and the index below
    // then picks the last element, the one just created.
    const int i = fIndex(prIncidencia);
    if (i < 0)
        FListaIncidencias.push_back(std::make_unique<TIncidencias>());
    FListaIncidencias[i < 0 ? FListaIncidencias.size() - 1 : size_t(i)]->pAdd(prIncidencia, std::move(prVerba));
}

void TBase::pAdd(TTipoBase prTipo, TVerbaIncidencia prIncidencia, int prCodigo, const std::string &prDescricao,
                 TVerbaProvDesc prProvento, Currency prValor, const std::string &prCaption) {
    pAdd(prTipo, prIncidencia, std::make_unique<TVerbaBase>(prCodigo, prDescricao, prProvento, prValor), prCaption);
}

int TBase::fIndex(TVerbaIncidencia prIncidencia) const {
    for (int i = int(FListaIncidencias.size()) - 1; i >= 0; --i)
        if (FListaIncidencias[size_t(i)]->TipoIncidencia == prIncidencia)
            return i;
    return -1;
}

Currency TBase::fValorBase() const {
    Currency s;
    for (const auto &inc : FListaIncidencias)
        s = s + inc->fSoma();
    return s;
}

Currency TBase::fProventosBase() const {
    Currency s;
    for (const auto &inc : FListaIncidencias)
        s = s + inc->fSomaProventos();
    return s;
}

Currency TBase::fDescontosBase() const {
    Currency s;
    for (const auto &inc : FListaIncidencias)
        s = s + inc->fSomaDescontos();
    return s;
}

// Unlike the overload without arguments, which sums over the incidences, this reads a single one;
// an absent incidence counts as zero and is not created.
Currency TBase::fValorBase(TVerbaIncidencia prIncidencia) const {
    const int i = fIndex(prIncidencia);
    return i < 0 ? Currency() : FListaIncidencias[size_t(i)]->fSoma();
}

Currency TBase::fProventosBase(TVerbaIncidencia prIncidencia) const {
    const int i = fIndex(prIncidencia);
    return i < 0 ? Currency() : FListaIncidencias[size_t(i)]->fSomaProventos();
}

Currency TBase::fDescontosBase(TVerbaIncidencia prIncidencia) const {
    const int i = fIndex(prIncidencia);
    return i < 0 ? Currency() : FListaIncidencias[size_t(i)]->fSomaDescontos();
}

// The list stays owned by its incidence. Incidences are held by pointer, so the returned address
// survives later adds, but not the destruction of the base, for instance by TListBases::Clear.
TListVerbasBase *TBase::fGetVerbas(TVerbaIncidencia prIncidencia) {
    const int i = fIndex(prIncidencia);
    return i < 0 ? nullptr : &FListaIncidencias[size_t(i)]->fGetListaVerbas();
}

void TListBases::pAdd(TTipoBase prTipo, TVerbaIncidencia prIncidencia, std::unique_ptr<TVerbaBase> prVerba,
                      const std::string &prCaption) {
    TBase *base = fGetBase(prTipo);
    // A new base has only a default type until the pAdd below sets it, so the two steps must stay
    // together for fIndex to find it next time.
    if (!base) {
        FLista.push_back(std::make_unique<TBase>());
        base = FLista.back().get();
    }
    base->pAdd(prTipo, prIncidencia, std::move(prVerba), prCaption);
}

void TListBases::pAdd(TTipoBase prTipo, TVerbaIncidencia prIncidencia, int prCodigo, const std::string &prDescricao,
                      TVerbaProvDesc prProvento, Currency prValor, const std::string &prCaption) {
    pAdd(prTipo, prIncidencia, std::make_unique<TVerbaBase>(prCodigo, prDescricao, prProvento, prValor), prCaption);
}

int TListBases::fIndex(TTipoBase prTipo) const {
    for (int i = int(FLista.size()) - 1; i >= 0; --i)
        if (FLista[size_t(i)]->TipoBase == prTipo)
            return i;
    return -1;
}

TBase *TListBases::fGetBase(TTipoBase prTipo) {
    const int i = fIndex(prTipo);
    return i < 0 ? nullptr : FLista[size_t(i)].get();
}

Currency TListBases::fValorBase(TTipoBase prTipo) {
    TBase *b = fGetBase(prTipo);
    return b ? b->fValorBase() : Currency();
}

Currency TListBases::fProventosBase(TTipoBase prTipo) {
    TBase *b = fGetBase(prTipo);
    return b ? b->fProventosBase() : Currency();
}

Currency TListBases::fDescontosBase(TTipoBase prTipo) {
    TBase *b = fGetBase(prTipo);
    return b ? b->fDescontosBase() : Currency();
}

// --- termination FGTS ---------------------------------------------------------------------------------

namespace {
// Rates are kept as percent figures: 40 divided by Cem gives the factor 0.4.
const Currency Cem = Currency::FromUnits(100);
Currency Corta2(Currency v) { return Corta(v, 2); }
} // namespace

// With both rates back at zero the fine getters give zero until the caller sets them, and
// DataFGTSDigital returns to the mode that cuts each part.
void TBasesResc::pZeraValores() {
    TemRescisao = TemMulta = TemFGTSMesAnterior = DataFGTSDigital = false;
    FGTSMesRescisao = FGTSAd13Mes = FGTSMesAnterior = FGTSAd13MesAnt = SaldoRescisorio = Currency();
    PercentualMulta40 = PercentualMulta10 = FGTS13Integral = Currency();
    CodigoMotivoESocial = 0;
}

// A base of 10.09 at 40% is 4.036, returned as 4.03 outside FGTS Digital. Within it the extra
// decimals are kept, because GetTotalFGTS40 adds the uncut parts and cuts only the sum.
Currency TBasesResc::GetFGTSMes40() const {
    const Currency v = (FGTSMesRescisao + FGTSAd13Mes) * PercentualMulta40 / Cem;
    return DataFGTSDigital ? v : Corta2(v);
}

Currency TBasesResc::GetFGTSMesAnt40() const {
    if (DataFGTSDigital)
        return FGTSMesAnterior * PercentualMulta40 / Cem;
    return Corta2((FGTSMesAnterior + FGTSAd13MesAnt) * PercentualMulta40 / Cem);
}

Currency TBasesResc::GetFGTSSaldo40() const {
    const Currency v = PercentualMulta40 / Cem * SaldoRescisorio;
    return DataFGTSDigital ? v : Corta2(v);
}

Currency TBasesResc::GetFGTSMesDecimo() const {
    const Currency v = PercentualMulta40 / Cem * FGTS13Integral;
    return DataFGTSDigital ? v : Corta2(v);
}

// The 10% is taken as a difference, the combined rate less the 40% part, so it picks up the
// fraction that part lost. On 10.09, 50% is 5.045; less 4.03 it leaves 1.015, cut to 1.01, where a
// direct 10% would give 1.00. A rate of zero or less means no contribution.
Currency TBasesResc::GetFGTSMes10() const {
    if (PercentualMulta10 <= Currency())
        return {};
    return Corta2((FGTSMesRescisao + FGTSAd13Mes) * (PercentualMulta40 + PercentualMulta10) / Cem - GetFGTSMes40());
}

Currency TBasesResc::GetFGTSMesAnt10() const {
    if (PercentualMulta10 <= Currency())
        return {};
    return Corta2((FGTSMesAnterior + FGTSAd13MesAnt) * (PercentualMulta40 + PercentualMulta10) / Cem -
                  GetFGTSMesAnt40());
}

Currency TBasesResc::GetFGTSSaldo10() const {
    if (PercentualMulta10 <= Currency())
        return {};
    return Corta2((PercentualMulta40 + PercentualMulta10) / Cem * SaldoRescisorio - GetFGTSSaldo40());
}

// Outside FGTS Digital the result can differ from the sum of the displayed parts. Balances of
// 10.01 and 10.04 at 40% give parts of 4.00 and 4.01, together 8.01, while the total on 20.05 is
// 8.02.
Currency TBasesResc::GetTotalFGTS40() const {
    if (DataFGTSDigital)
        return Corta2(GetFGTSMes40() + GetFGTSMesAnt40() + GetFGTSSaldo40() + GetFGTSMesDecimo());
    return Corta2(
        (FGTSMesRescisao + FGTSAd13Mes + FGTSMesAnterior + FGTSAd13MesAnt + SaldoRescisorio + FGTS13Integral) *
        PercentualMulta40 / Cem);
}

Currency TBasesResc::GetTotalFGTS10() const {
    if (PercentualMulta10 <= Currency())
        return {};
    // The three parts are already cut to 2 decimals, so their sum needs no further cut.
    return GetFGTSMes10() + GetFGTSMesAnt10() + GetFGTSSaldo10();
}

bool TBasesResc::VerificaSeJaHouveContabilizacao(const std::string &prEmpresa, const std::string &prReferencia,
                                                 const std::string &prColaborador) {
    // One select per link table, each on the fine's formula; the first posting found answers.
    // The normal payroll's links keep no posting company: there it is the link's own company.
    auto select = [](const char *prTabela, const char *prColRef, const char *prEmpSuc) {
        return std::string("select first 1 ") + prEmpSuc + " as BDCODEMPSUC, BDCHAVE, " + prColRef +
               " as BDREFFN from " + prTabela + " where BDCODCOL = ? and " + prColRef +
               " = ? and BDCODEMP = ? and BDFORMULA = 'MULTA40'";
    };
    // Each select gives its columns the same aliases, so the reading below does not depend on
    // which table answered.
    const std::string sql = select("TOL_QRHF_EMP_TFGTS_FN", "BDREFFN", "BDCODEMP") + " union all " +
                            select("TOL_QRHF_EMP_TFGTS_FT", "BDREFTOMADOR", "BDCODEMPSUC") + " union all " +
                            select("TOL_QRHF_EMP_TFGTS_INT", "BDREFFN", "BDCODEMPSUC") + " union all " +
                            select("TOL_QRHF_EMP_TFGTS_TOMINT", "BDREFTOMADOR", "BDCODEMPSUC");
    // The codes come as texts: anything but a whole number finds no posting.
    auto numero = [](const std::string &prTexto, Variant &prValor) {
        const std::string t = Trim(prTexto);
        // Nine digits at most keep std::stoi within the int range; signs and separators are
        // refused too, so a bad code answers false instead of raising.
        if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos)
            return false;
        prValor = Variant(std::stoi(t));
        return true;
    };
    Variant col, ref, emp;
    if (!numero(prColaborador, col) || !numero(prReferencia, ref) || !numero(prEmpresa, emp))
        return false;
    TSQLMGR::Emprestimo q;
    // The values follow the placeholder order of employee, reference and company, once per select;
    // another select in the union needs another three.
    q->CommandText(sql, {col, ref, emp, col, ref, emp, col, ref, emp, col, ref, emp});
    if (q->Eof())
        return false;
    FCodigoEmpQSUC = q->FN("BDCODEMPSUC").AsInteger();
    FChaveLancamento = q->FN("BDCHAVE").AsInteger();
    FRefQSUC = q->FN("BDREFFN").AsInteger();
    return true;
}

// Call it only after VerificaSeJaHouveContabilizacao answered true for the same employee: a false
// answer leaves the earlier company and key in place, and this update would go to that entry.
void TBasesResc::AtualizaTabelaQSUC() {
    // The entry is found by its company and key (the key is the entry's own; the entry table keeps no
    // reference month), its cost-centre split by the same key.
    const std::string valor = StringReplace(GetTotalFGTS40().ToString(), ",", ".");
    const std::string emp = std::to_string(FCodigoEmpQSUC), chave = std::to_string(FChaveLancamento);
    const std::string erro = TSQLMGR::Executa_Script(std::vector<std::string>{
        "update QSUC_EMPRESAS_TLAN set bdvalor = " + valor + " where bdcodemp = " + emp + " and bdchave = " + chave,
        "update QSUC_EMPRESAS_TLCC set bdvalor = " + valor + " where bdcodemp = " + emp + " and bdchave = " + chave});
    // An empty text from the script means success; otherwise the caller gets the text as an
    // exception.
    if (!erro.empty())
        throw Exception(erro);
}

} // namespace folha
