/*
 * Loads INSS brackets and computes ceilings and progressive contributions from them. A select
 * passes through CommandText, which copies the rows into faixas_; SearchCalc then sets pos_ to the
 * first bracket of a table, and the calculations walk from there until the table code changes. A
 * bracket select must therefore run first, with the rows of a table together and in ascending
 * order of limit.
 */
#include "foundation/uInssFaixasDBMGR.h"

#include "platform/Rounding.h"
#include "platform/StringUtils.h"

#include <cstdio>
#include <memory>

namespace folha {

namespace inss {
// Example: 1,500.50 at 7.5 % is 15005000 x 75000 = 1,125,375,000,000 in total_; divided by
// 1,000,000 it is 1,125,375 ten-thousandths, which becomes 112.54 rounded or 112.53 when cut.
Currency SomaFaixas::Centavos(bool corta) const {
    // 1e-10 of a real to ten-thousandths (1e6), rounded to the cent (100), one division.
    return Currency::FromRaw(total_.Divide(
        1000000, corta ? RoundingMode::TowardZero : RoundingMode::HalfAwayFromZero,
        [] { return std::string("soma das faixas do INSS"); }, 100));
}

// A single slice goes through SomaFaixas so that flat rates get the same exact product and single
// rounding as the bracket sums.
Currency PercentualCentavos(Currency base, Currency taxa, bool corta) {
    SomaFaixas s;
    s.Soma(base, taxa);
    return s.Centavos(corta);
}
} // namespace inss

bool TInssFaixasMGR::Inicializa() {
    TMgr::Inicializa();
    faixas_.clear();
    pos_ = -1;
    rpa_.clear();
    cnpj_.clear();
    return true;
}

// Each load refreshes the typed copy together with the dataset, while an eaExecute statement
// returns early and leaves the loaded brackets as they were.
void TInssFaixasMGR::CommandText(const std::string &sql, TExecuteAs mode, bool unused) {
    TMgr::CommandText(sql, mode, unused);
    if (mode == TExecuteAs::eaExecute)
        return;
    // The computations run many times per employee on the same brackets: keep them typed.
    faixas_.clear();
    pos_ = -1;
    // The cached employer answers and CNPJs are dropped with the old brackets, so they are queried
    // again after a load.
    rpa_.clear();
    cnpj_.clear();
    int c_cod = FindField("BDCODINSS"), c_ord = FindField("BDORDEM"), c_lim = FindField("BDFAIXAINSS"),
        c_aliq = FindField("BDALIQINSS");
    // A result without table code, limit or rate, such as the count in ExisteFaixa, leaves faixas_
    // empty. A missing BDORDEM only becomes 0, but SearchCalc needs order 1 and will not find such
    // rows.
    if (c_cod < 0 || c_lim < 0 || c_aliq < 0)
        return;
    faixas_.reserve(size_t(RecordCount()));
    for (First(); !Eof(); Next())
        faixas_.push_back({Fields(c_cod).AsInteger(), c_ord < 0 ? 0 : Fields(c_ord).AsInteger(),
                           Fields(c_lim).AsCurrency(), Fields(c_aliq).AsCurrency()});
    First();
    pos_ = faixas_.empty() ? -1 : 0;
}

// The subquery picks, for each table code, the newest version not later than prRef. The ordering
// by code and limit is what the walks over faixas_ rely on.
void TInssFaixasMGR::SelectCalc(int prRef) {
    CommandText("select * from qrhf_tabelas_tinssdados d left outer join qrhf_tabelas_tinssfaixas f on d.bdcodinss = "
                "f.bdcodinss and d.bdrefinss = f.bdrefinss where d.bdrefinss = (select max(bdrefinss) from "
                "qrhf_tabelas_tinssdados x where x.bdcodinss = d.bdcodinss and x.bdrefinss <= " +
                std::to_string(prRef) + ") order by f.bdcodinss, f.bdfaixainss");
}

// The inner join returns nothing for a version without brackets, where SelectCalc keeps its row.
void TInssFaixasMGR::SelectCalcTab(int prCODINSS, int prRef) {
    CommandText("select * from qrhf_tabelas_tinssdados d join qrhf_tabelas_tinssfaixas f on d.bdcodinss = "
                "f.bdcodinss and d.bdrefinss = f.bdrefinss and d.bdcodinss = " +
                std::to_string(prCODINSS) +
                " where d.bdrefinss = (select max(bdrefinss) from qrhf_tabelas_tinssdados x where x.bdcodinss = "
                "d.bdcodinss and x.bdrefinss <= " +
                std::to_string(prRef) + ") order by f.bdcodinss, f.bdfaixainss");
}

// Takes the exact reference: a month without a version of its own gives no rows, with no fallback
// to an earlier one.
void TInssFaixasMGR::SelectFaixasINSS(int prCODINSS, int prRefINSS) {
    CommandText("select BDCODINSS, bdRefInss, bdOrdem, bdfaixainss, bdaliqinss, bdparceladeduzir  from "
                "QRHF_TABELAS_TINSSFAIXAS where (BDCODINSS = " +
                std::to_string(prCODINSS) + ") and (BDREFINSS = " + std::to_string(prRefINSS) + ") order by bdORDEM");
}

// BDCODINSS is not selected, so faixas_ stays empty after this query and the ceiling methods
// return zero.
void TInssFaixasMGR::getConsultaInssFaixas(int prCodINSS, int prRefInss) {
    CommandText(" select BDORDEM, BDFAIXAINSS, BDALIQINSS, BDPARCELADEDUZIR from QRHF_TABELAS_TINSSFAIXAS where "
                "(BDCODINSS = " +
                std::to_string(prCodINSS) + ") and (BDREFINSS = " + std::to_string(prRefInss) +
                ") order by BDFAIXAINSS");
}

// prWhere is inserted as it stands and must bring its own "where", or be empty. Rows are ordered
// by limit alone, so the filter must select one version before the walks can be used.
void TInssFaixasMGR::getConsultaInssFaixas(const std::string &prWhere) {
    CommandText("select bdCODINSS, bdREFINSS, BDORDEM, BDFAIXAINSS, BDALIQINSS, BDPARCELADEDUZIR from "
                "QRHF_TABELAS_TINSSFAIXAS " +
                prWhere + " order by BDFAIXAINSS");
}

// The insert does not add to faixas_; the brackets must be selected again before a calculation
// sees the new one.
void TInssFaixasMGR::InsertFaixa(int prCodINSS, int prRef, int prOrdem, const std::string &prFaixa,
                                 const std::string &prAliq, const std::string &prDeducao) {
    CommandText("insert into QRHF_TABELAS_TINSSFAIXAS(BDCODINSS, BDREFINSS, BDORDEM, BDFAIXAINSS, BDALIQINSS, "
                "BDPARCELADEDUZIR) values (" +
                    std::to_string(prCodINSS) + ", " + std::to_string(prRef) + ", " + std::to_string(prOrdem) + ", " +
                    tabela::NumeroSql(prFaixa, "BDFAIXAINSS") + ", " + tabela::NumeroSql(prAliq, "BDALIQINSS") + ", " +
                    tabela::NumeroSql(prDeducao, "BDPARCELADEDUZIR") + ")",
                TExecuteAs::eaExecute, false);
}

bool TInssFaixasMGR::ExisteFaixa(TComponent *prOwner, const Variant &prCodInss, const Variant &prRefINSS,
                                 const Variant &prOrdem, double prFaixaInss) {
    std::unique_ptr<TInssFaixasMGR> mgr(CreateMgr(prOwner, false));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", prFaixaInss);
    // snprintf follows the C locale and may write a decimal comma, which SQL would read as a
    // separator.
    std::string faixa = StringReplace(buf, ",", ".");
    std::string where = "where bdcodinss =  " + std::to_string(prCodInss.AsInteger()) +
                        " and bdrefinss = " + std::to_string(prRefINSS.AsInteger()) + " ";
    // With an order given, the bracket being edited is left out of the count, so its own limit is
    // not reported as a duplicate.
    if (prOrdem.IsNull())
        where += "and bdfaixainss = " + faixa;
    else
        where += "and bdORDEM <> " + std::to_string(prOrdem.AsInteger()) + " and bdfaixainss = " + faixa;
    mgr->CommandText("select count(bdcodinss) \"contador\" from qrhf_tabelas_tinssfaixas " + where);
    return mgr->FieldByName("contador").AsInteger() > 0;
}

// --- positioning and ceilings -------------------------------------------------------------------
int TInssFaixasMGR::PrimeiraFaixa(int cod) const {
    // The start is the row of order 1, not the one with the lowest limit.
    for (size_t i = 0; i < faixas_.size(); ++i)
        if (faixas_[i].cod == cod && faixas_[i].ordem == 1)
            return int(i);
    return -1;
}

int TInssFaixasMGR::UltimaFaixa(int inicio, int cod) const {
    // Walk while the row belongs to the table; past its end the cursor stays on the last row,
    // on the first row of another table it goes back one.
    const int n = int(faixas_.size());
    if (inicio < 0 || inicio >= n)
        return -1;
    // With codes 1, 1, 1, 2 and a start at 0, the walk stops at index 3 and the result is 2.
    int i = inicio;
    while (i < n && faixas_[size_t(i)].cod == cod)
        ++i;
    return i >= n ? n - 1 : i - 1;
}

bool TInssFaixasMGR::SearchCalc(int prCodInss) {
    int i = PrimeiraFaixa(prCodInss);
    // On failure pos_ keeps its old value; callers ignore the result, and their code check ends
    // the walk at once if that row belongs to another table.
    if (i < 0)
        return false; // the walks begin where the cursor was
    pos_ = i;
    // pos_ counts from 0, record numbers from 1.
    SetRecNo(i + 1);
    return true;
}

Currency TInssFaixasMGR::BaseTetoInss(int prCodInss) {
    SearchCalc(prCodInss);
    Currency limite;
    // The walk uses a local index, so pos_ stays on the first bracket for the next calculation. A
    // table without rows gives zero.
    for (int i = pos_; i >= 0 && i < int(faixas_.size()) && faixas_[size_t(i)].cod == prCodInss; ++i)
        limite = RoundTo(faixas_[size_t(i)].limite, 4, RoundingMode::HalfAwayFromZero);
    return limite;
}

Currency TInssFaixasMGR::TetoInss(int prCodInss) {
    SearchCalc(prCodInss);
    Currency limite, taxa;
    for (int i = pos_; i >= 0 && i < int(faixas_.size()) && faixas_[size_t(i)].cod == prCodInss; ++i) {
        limite = faixas_[size_t(i)].limite;
        taxa = faixas_[size_t(i)].aliq;
    }
    // Integer part of limit x rate, then the division by 100: the ceiling contribution cut to the cent.
    Currency produto = RoundTo(limite * taxa, 0, RoundingMode::TowardZero);
    // With a limit of 5,839.45 and a rate of 11, the product 64,233.95 is cut to 64,233 and the
    // result is 642.33.
    return produto / 100;
}

Currency TInssFaixasMGR::ValorTetoInss(int prCodInss) {
    SearchCalc(prCodInss);
    Currency limite, taxa;
    for (int i = pos_; i >= 0 && i < int(faixas_.size()) && faixas_[size_t(i)].cod == prCodInss; ++i) {
        limite = faixas_[size_t(i)].limite;
        taxa = faixas_[size_t(i)].aliq;
    }
    return Corta(taxa * limite, 2);
}

// Each bracket taxes only the part of the base between the previous limit and its own. With limits
// of 1,000 at 7.5 % and 2,000 at 9 %, a base of 1,500 gives 75 + 45 = 120. Whatever exceeds the
// last limit is not taxed.
Currency TInssFaixasMGR::ValorINSSPropFer(int prCodInss, Currency prBaseINSS) {
    SearchCalc(prCodInss);
    inss::SomaFaixas resultado;
    Currency anterior;
    for (int i = pos_; i >= 0 && i < int(faixas_.size()) && faixas_[size_t(i)].cod == prCodInss; ++i) {
        const Faixa &f = faixas_[size_t(i)];
        Currency parte = std::min(prBaseINSS, f.limite) - anterior;
        // A zero or negative base produces no slice, so the contribution is zero.
        if (parte > Currency())
            resultado.Soma(parte, f.aliq);
        anterior = f.limite;
        if (anterior >= prBaseINSS)
            break;
    }
    // Slices at full precision, rounded once to the cent as the published contributions are.
    return resultado.Centavos();
}

} // namespace folha
