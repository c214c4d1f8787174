/*
 * Splits 13th salaries among an employee's allocation rows in proportion to their time and turns
 * the shares into SQL statements. Shares wait in FPartes, put there by Guarda, until CalculaRateio
 * writes them to the script and drops them. RecalculaGravados runs the whole path for stored
 * calculations: it reads allocations and items per company, computes the parts, keeps them and
 * ends with CalculaRateio. The member data sets are shared, so each new query replaces the rows of
 * the one before.
 */
#include "platform/jovcomp/uRateioCalculo13.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uSalvaTexto.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <regex>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

//! The code a condition of one code names ("colcon.bdcodemp = 1"); 0 for an empty condition. Any
//! other text is refused.
int CodigoUnico(const std::string &prCondicao, const char *prColuna) {
    if (prCondicao.find_first_not_of(' ') == std::string::npos)
        return 0;
    // The alias before the column is optional and is not checked. At most nine digits are
    // accepted, which keeps std::stoi within the range of int.
    static const std::regex forma("\\s*(?:[A-Za-z_]+\\.)?([A-Za-z_]+)\\s*=\\s*([0-9]{1,9})\\s*");
    std::smatch m;
    if (!std::regex_match(prCondicao, m, forma) || UpperCase(m[1].str()) != prColuna)
        throw EDadosInvalidos("Condição do rateio do 13º salário inválida: " + prCondicao);
    return std::stoi(m[2].str());
}

} // namespace

TRateioCalculo::TRateioCalculo()
    : FDaoProporc(TSQLMGR::CreateMgr(nullptr)), FDaoVerbasCalc(TSQLMGR::CreateMgr(nullptr)),
      FDaoVerbasRat(TSQLMGR::CreateMgr(nullptr)) {}

TRateioCalculo::~TRateioCalculo() = default;

// Only the last reference and company are remembered, so callers should finish one company before
// the next; alternating between two reads both again each time.
void TRateioCalculo13::SelectProporc(int prRef, int prCodEmp) {
    // One procedure call per company rather than per employee: each call prepares its statement.
    if (FProporcLida == std::make_pair(prRef, prCodEmp))
        return;
    const std::string sql = " select * from qrhf_sp_tprepfn_cc_ref(" + S(prRef) + ",'colcon.BDCODEMP = " + S(prCodEmp) +
                            "','',1,null,null,0,'TRUE',0,'TRUE') p ";
    SalvaTextoArquivoProjeto("CalcularRateio_Propor13.sql", sql);
    FDaoProporc->CommandText(sql);
    // The index starts with company and employee so that one employee's rows can be reached inside
    // the company's set.
    FDaoProporc->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDDATAENTRADA;BDORDEM");
    // Marked last, so that an exception in the query does not record this pair as read.
    FProporcLida = {prRef, prCodEmp};
}

// This loads a single employee into the data set that RecalculaGravados fills with a whole
// company, so the two uses cannot overlap.
void TRateioCalculo13::SelectVerbasCalc(int prCodEmp, int prCodCol, int prRef) {
    FDaoVerbasCalc->CommandText("select V.BDCODEMP, V.BDCODCOL, V.BDREF13, V.BDCODVER, V.BDREFV13, V.BDREFAUXV13, "
                                "V.BDVALV13 from QRHF_EMP_TVERBA13 V where V.BDCODEMP = ? and V.BDCODCOL = ? and "
                                "V.BDREF13 = ? order by V.BDCODVER",
                                {Variant(prCodEmp), Variant(prCodCol), Variant(prRef)});
}

void TRateioCalculo13::SelectVerbasRat(int prCodEmp, int prCodCol, int prRef) {
    FDaoVerbasRat->CommandText("select V.BDCODEMP, V.BDCODCOL, V.BDREF13, V.BDCODVER, V.BDORDEM, V.BDREFV13, "
                               "V.BDREFAUXV13, V.BDVALV13 from QRHF_EMP_TVERBA_13_RAT V where V.BDCODEMP = ? and "
                               "V.BDCODCOL = ? and V.BDREF13 = ? order by V.BDCODVER, V.BDORDEM",
                               {Variant(prCodEmp), Variant(prCodCol), Variant(prRef)});
}

// An empty list is kept as well; CalculaRateio then adds only the delete for that 13th salary.
void TRateioCalculo13::Guarda(int prCodEmp, int prCodCol, int prRef, std::vector<TParteRateio13> prPartes) {
    FPartes[{prCodEmp, prCodCol, prRef}] = std::move(prPartes);
}

void TRateioCalculo13::CalculaRateio(const std::string &prCondEmp, const std::string &prCondCol, int /*prChave*/,
                                     int prRef, TListaScript &prScript) {
    // An empty condition takes every calculation kept; a condition of one code, that code's.
    const int emp = CodigoUnico(prCondEmp, "BDCODEMP"), col = CodigoUnico(prCondCol, "BDCODCOL");
    // The loop advances by hand because erase already returns the next entry.
    for (auto i = FPartes.begin(); i != FPartes.end();) {
        const auto [e, c, r] = i->first;
        // Entries of another reference, company or employee stay in the map for a later call.
        if (r != prRef || (emp != 0 && e != emp) || (col != 0 && c != col)) {
            ++i;
            continue;
        }
        // The rows of an earlier 13th salary of the employee left with it; these are the new one's.
        prScript.Add("delete from QRHF_EMP_T13SAL_RAT where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ?",
                     {Variant(e), Variant(c), Variant(r)});
        // The allocation's row must be inserted before its items, because each item insert looks
        // up the BDCHAVE just generated by company, employee, reference and order.
        for (const TParteRateio13 &p : i->second) {
            prScript.Add("insert into QRHF_EMP_T13SAL_RAT (BDCHAVE, BDCODEMP, BDCODCOL, BDREF13, BDORDEM, BDFGTS13) "
                         "values (next value for GEN_QRHF_EMP_T13SAL_RAT, ?, ?, ?, ?, ?)",
                         {Variant(e), Variant(c), Variant(r), Variant(p.Ordem), Variant(p.FGTS)});
            for (const auto &[verba, valores] : p.Verbas)
                prScript.Add(
                    "insert into QRHF_EMP_TVERBA_13_RAT (BDCODEMP, BDREF13, BDCHAVE, BDCODCOL, BDCODVER, BDREFV13, "
                    "BDREFAUXV13, BDVALV13, BDORDEM) values (?, ?, (select max(BDCHAVE) from QRHF_EMP_T13SAL_RAT "
                    "where BDCODEMP = ? and BDCODCOL = ? and BDREF13 = ? and BDORDEM = ?), ?, ?, ?, ?, ?, ?)",
                    {Variant(e), Variant(r), Variant(e), Variant(c), Variant(r), Variant(p.Ordem), Variant(c),
                     Variant(verba), Variant(valores[0]), Variant(valores[1]), Variant(valores[2]), Variant(p.Ordem)});
        }
        // Dropping the entry once its statements are added keeps a second call from adding them
        // twice.
        i = FPartes.erase(i);
    }
}

void TRateioCalculo13::RecalculaGravados(const std::vector<int> &prEmpresas, const std::vector<int> &prColaboradores,
                                         int prRef, TListaScript &prScript) {
    // An empty employee list selects everyone; an empty company list, by contrast, selects no
    // company.
    const auto doColaborador = [&](int c) {
        return prColaboradores.empty() ||
               std::find(prColaboradores.begin(), prColaboradores.end(), c) != prColaboradores.end();
    };
    for (const int emp : prEmpresas) {
        TSQLMGR calculos(nullptr);
        calculos.CommandText("select S.BDCODCOL, coalesce(S.BDFGTS13, 0) BDFGTS13 from QRHF_EMP_T13SAL S where "
                             "S.BDCODEMP = ? and S.BDREF13 = ? order by S.BDCODCOL",
                             {Variant(emp), Variant(prRef)});
        if (calculos.IsEmpty())
            continue;
        SelectProporc(prRef, emp);
        // Items of the whole company are read at once and then reached per employee through the
        // index, instead of one query per employee.
        FDaoVerbasCalc->CommandText("select V.BDCODEMP, V.BDCODCOL, V.BDCODVER, V.BDREFV13, V.BDREFAUXV13, V.BDVALV13 "
                                    "from QRHF_EMP_TVERBA13 V where V.BDCODEMP = ? and V.BDREF13 = ? "
                                    "order by V.BDCODCOL, V.BDCODVER",
                                    {Variant(emp), Variant(prRef)});
        FDaoVerbasCalc->SetIndexFieldNames("BDCODEMP;BDCODCOL");
        for (calculos.First(); !calculos.Eof(); calculos.Next()) {
            const int col = calculos.FN("BDCODCOL").AsInteger();
            if (!doColaborador(col))
                continue;
            // The total time has to be known before any part can be computed, so the allocations
            // are collected first and shared in a second pass.
            int64_t tempoTotal = 0;
            std::vector<std::pair<int, int64_t>> alocacoes; // order, time
            ParaCadaLinhaDoColaborador(FDaoProporc.get(), emp, col, [&](TDAOFactory &p) {
                alocacoes.emplace_back(p.FN("BDORDEM").AsInteger(), p.FN("BDTEMPO").AsLargeInt());
                tempoTotal += alocacoes.back().second;
            });
            // Without allocations there is nothing to divide by and partes.back() below would have
            // no element.
            if (alocacoes.empty())
                continue;
            // Times are wrapped as Currency only so that MulDiv accepts them; the scale cancels
            // out in the quotient.
            const Currency total = Currency::FromUnits(tempoTotal);
            const auto parte = [&](Currency v, int64_t tempo) {
                // With a total time of zero the amount passes undivided, so a single allocation
                // without time keeps the full value.
                return tempoTotal > 0 ? MulDiv(v, Currency::FromUnits(tempo), total, 2) : v;
            };
            std::vector<TParteRateio13> partes;
            const Currency fgts = calculos.FN("BDFGTS13").AsCurrency();
            // Starts at the full FGTS and loses each rounded part. For 100.00 over three equal
            // times the parts are 33.33 each, 0.01 remains, and the last allocation ends with
            // 33.34.
            Currency resto = fgts;
            for (const auto &[ordem, tempo] : alocacoes) {
                TParteRateio13 p;
                p.Ordem = ordem;
                p.FGTS = parte(fgts, tempo);
                resto -= p.FGTS;
                // The employee's items are walked again for each allocation, so every part carries
                // all item codes with its own share of the three amounts. These are rounded one by
                // one; the remainder step covers the FGTS alone.
                ParaCadaLinhaDoColaborador(FDaoVerbasCalc.get(), emp, col, [&](TDAOFactory &v) {
                    p.Verbas.emplace_back(v.FN("BDCODVER").AsInteger(),
                                          std::array<Currency, 3>{parte(v.FN("BDREFV13").AsCurrency(), tempo),
                                                                  parte(v.FN("BDREFAUXV13").AsCurrency(), tempo),
                                                                  parte(v.FN("BDVALV13").AsCurrency(), tempo)});
                });
                partes.push_back(std::move(p));
            }
            // What the rounding of the FGTS leaves goes to the last allocation.
            partes.back().FGTS += resto;
            Guarda(emp, col, prRef, std::move(partes));
        }
    }
    // Empty conditions write everything kept for this reference, including shares that Guarda
    // received before this call.
    CalculaRateio("", "", 0, prRef, prScript);
}

} // namespace folha
