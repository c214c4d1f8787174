// The items of every stored payroll of a month (or range of months) with the totals of their payroll,
// under common column names, for the grouped complementary payroll (Select_Calc_Folha_Norma_Comp).
#include "engine/uVerbaFNDBMGR.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/TDateTime.h"

#include <map>
#include <set>

namespace folha {

namespace folhas_do_periodo {

//! The columns of each table the members read, so that a total a kind's table does not keep is null
//! rather than a failing statement (the tables of the later kinds grow with their calculations).
class ColunasDasFolhas {
public:
    explicit ColunasDasFolhas(TConexao &con) {
        for (const auto &row : con.Query("select trim(rdb$relation_name), trim(rdb$field_name) from "
                                         "rdb$relation_fields where rdb$relation_name starting with 'QRHF_EMP_T'")
                                   .rows)
            colunas_[row[0].AsString()].insert(row[1].AsString());
    }
    //! alias.column for the first candidate the table has, else a typed null.
    std::string De(const std::string &tabela, const std::string &alias, std::initializer_list<std::string> candidatos,
                   const char *nulo = "cast(null as numeric(18,4))") const {
        auto t = colunas_.find(tabela);
        for (const std::string &c : candidatos)
            if (t != colunas_.end() && t->second.count(c))
                return alias + "." + c;
        return nulo;
    }

private:
    std::map<std::string, std::set<std::string>> colunas_;
};

//! One kind of stored payroll: its item table (alias V) and header (alias H), the suffix of their
//! columns, and the columns of its keys.
struct Tipo {
    const char *itens, *cabecalho, *sufixo;
    const char *ref;    //!< reference column of the period rule
    const char *ordem;  //!< taker order, or null
    const char *refFC;  //!< complementary payroll's payment key, or null
    const char *acordo; //!< collective-agreement column, or null
    const char *juncao; //!< the header's join condition
};

const Tipo Normal{"QRHF_EMP_TVERBAFN",
                  "QRHF_EMP_TFOLHANORMAL",
                  "FN",
                  "BDREFFN",
                  nullptr,
                  nullptr,
                  nullptr,
                  "H.BDCODEMP = V.BDCODEMP and H.BDCODCOL = V.BDCODCOL and H.BDREFFN = V.BDREFFN"};
const Tipo Tomador{"QRHF_EMP_TVERBATOMADOR",
                   "QRHF_EMP_TFOLHATOMADOR",
                   "FT",
                   "BDREFTOMADOR",
                   "BDORDEM",
                   nullptr,
                   nullptr,
                   "H.BDCODEMP = V.BDCODEMP and H.BDCODCOL = V.BDCODCOL and H.BDREFTOMADOR = V.BDREFTOMADOR and "
                   "H.BDORDEM = V.BDORDEM"};
const Tipo Complementar{"QRHF_EMP_TVERBAFC",
                        "QRHF_EMP_TFOLHACOMP",
                        "FC",
                        "BDREFFN",
                        nullptr,
                        "BDREFFC",
                        "BDCODACCONV",
                        "H.BDCODEMP = V.BDCODEMP and H.BDCODCOL = V.BDCODCOL and H.BDREFFN = V.BDREFFN and "
                        "H.BDREFFC = V.BDREFFC"};
const Tipo ComplementarTomador{"QRHF_EMP_TVERBAFCTOMADOR",
                               "QRHF_EMP_TFOLTOMCOMP",
                               "FC",
                               "BDREFTOMADOR",
                               "BDORDEM",
                               "BDREFFC",
                               "BDCODACCONV",
                               "H.BDCODEMP = V.BDCODEMP and H.BDCODCOL = V.BDCODCOL and H.BDREFTOMADOR = "
                               "V.BDREFTOMADOR and H.BDREFFC = V.BDREFFC and H.BDORDEM = V.BDORDEM"};

//! The header totals under their common names, in the order of the select (BDVALVINT and the texts
//! come between BDINSS13AP and BDBIRRFFE).
const char *const TotaisAntes[] = {
    "BDBFGTS",   "BDFGTS",   "BDBINSS",   "BDINSS",    "BDBIRRF",      "BDIRRF",      "BDBFGTS13",    "BDFGTS13",
    "BDBINSS13", "BDINSS13", "BDBIRRF13", "BDIRRF13",  "BDBFGTSFEFOL", "BDFGTSFEFOL", "BDBINSSFEFOL", "BDINSSFEFOL",
    "BDBSALFAM", "BDSALFAM", "BDBRAIS",   "BDBINSSAP", "BDINSSAP",     "BDBINSS13AP", "BDINSS13AP"};
const char *const TotaisDepois[] = {"BDBIRRFFE", "BDIRRFFE", "BDBASEINSSNMVNOVO"};

//! A header total of a kind: the common name with the kind's suffix, or the normal payroll's own names
//! for vacation paid in the payroll (BDBFGTSFEFN).
std::string TotalDoTipo(const ColunasDasFolhas &c, const Tipo &t, const std::string &nome) {
    const std::string s = t.sufixo;
    std::string curto = nome;
    if (curto.size() > 5 && curto.compare(curto.size() - 5, 5, "FEFOL") == 0)
        curto = curto.substr(0, curto.size() - 3); // BDBFGTSFEFOL -> BDBFGTSFE
    return c.De(t.cabecalho, "H", {nome + s, curto + s, nome}) + " " + nome;
}

} // namespace folhas_do_periodo

void TVerbaFNMGR::Select_Calc_Folha_Norma_Comp(const std::string &prCodEmp, const std::string &prCodCol, int prRefCalc,
                                               int prDataPag, int prRefFim, int prRefVincFN, int prDataPagIni,
                                               int prCodAcConv) {
    using namespace folhas_do_periodo;
    const ColunasDasFolhas colunas(Conexao());
    const std::string texto = "cast(null as blob sub_type text)";
    const TDateTime primeiro = TDateTime::EncodeDate(prRefCalc / 100, prRefCalc % 100, 1);
    const TDateTime ultimo = UltimoDiaMes(prRefCalc);
    const std::string pagamento = prRefVincFN != 0
                                      ? " left join SP_QRHF_PAGAMENTO_FN(" + SqlLiteral(Variant(prCodEmp)) + ", " +
                                            SqlLiteral(Variant(prCodCol)) + ", " + std::to_string(prRefVincFN) +
                                            ") PAG on (PAG.BDCODEMP = V.BDCODEMP and PAG.BDCODCOL = V.BDCODCOL)"
                                      : "";

    // The period rule of a member over its alias, reference, payment and agreement columns.
    auto periodo = [&](const std::string &alias, const std::string &ref, const char *pag, const char *acordo,
                       const char *tabelaAcordo) {
        const std::string r = alias + "." + ref;
        std::string w = " where ";
        w += prRefFim != 0 ? r + " >= " + std::to_string(prRefCalc) + " and " + r + " <= " + std::to_string(prRefFim)
                           : r + " = " + std::to_string(prRefCalc);
        if (pag) {
            const std::string p = alias + "." + pag;
            w += " and " + p + (prRefVincFN != 0 ? " < PAG.BDDATAPGTOFNINT" : " < " + std::to_string(prDataPag));
            if (prDataPagIni != 0)
                w += " and " + p + " <> " + std::to_string(prDataPagIni);
        }
        if (!Trim(prCodEmp).empty()) {
            w += " and " + Qualifica(prCodEmp, alias + ".");
            if (!Trim(prCodCol).empty())
                w += " and " + Qualifica(prCodCol, alias + ".");
        }
        // A header that keeps no agreement has none of the one asked for.
        if (acordo && prCodAcConv > 0)
            w += " and " + colunas.De(tabelaAcordo, "H", {acordo}, "cast(null as integer)") + " = " +
                 std::to_string(prCodAcConv);
        return w + " ";
    };
    // A member of a kind; with a termination whose notice ends in the month, shown with the calculated reference.
    auto membro = [&](const Tipo &t, bool aviso) {
        const std::string s = t.sufixo;
        const std::string ref = aviso ? std::to_string(prRefCalc) : "V." + std::string(t.ref);
        std::string sql =
            "select V.BDCODVER, V.BDCODEMP, V.BDCODCOL, " +
            std::string(t.ordem ? "V." + std::string(t.ordem) : "cast(null as integer)") + " BDORDEM, " + ref +
            " BDREFFN, " + std::string(t.refFC ? "V." + std::string(t.refFC) : "cast(null as integer)") + " BDREFFC, " +
            colunas.De(t.itens, "V", {"BDREFV" + s}) + " BDREFV, " + colunas.De(t.itens, "V", {"BDREFAUXV" + s}) +
            " BDREFAUXV, " + colunas.De(t.itens, "V", {"BDVALV" + s}) + " BDVALV, " +
            colunas.De(t.itens, "V", {"BDIGNREFV" + s}, "'FALSE'") + " BDIGNREFV, " +
            colunas.De(t.itens, "V", {"BDIGNREFAV" + s}, "'FALSE'") + " BDIGNREFAV, " +
            colunas.De(t.itens, "V", {"BDIGNVALV" + s}, "'FALSE'") + " BDIGNVALV, " +
            colunas.De(t.itens, "V", {"BDORVERBA" + s, "BDORVERBAV" + s}, "cast(null as integer)") + " bdorverbafn";
        for (const char *n : TotaisAntes)
            sql += ", " + TotalDoTipo(colunas, t, n);
        sql += ", " + colunas.De(t.itens, "V", {"BDVALVI" + s, "BDVALI" + s}) + " BDVALVINT";
        for (const char *n : {"BDCOMPESP", "BDFORMREFAUX", "BDFORMREF", "BDFORMVAL"}) {
            const std::string c = colunas.De(t.itens, "V", {n}, "");
            sql += ", " + (c.empty() ? texto : "cast(" + c + " as blob sub_type text)") + " " + n;
        }
        for (const char *n : TotaisDepois)
            sql += ", " + TotalDoTipo(colunas, t, n);
        sql += " from " + std::string(t.itens) + " V join " + t.cabecalho + " H on (" + t.juncao + ")";
        if (t.refFC)
            sql += pagamento;
        if (!aviso)
            return sql + periodo("V", t.ref, t.refFC, t.acordo, t.cabecalho);
        sql += " join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = V.BDCODEMP and RESC.BDCODCOL = V.BDCODCOL) where "
               "RESC.BDPROJECAOAVISO is not null and RESC.BDPROJECAOAVISO between " +
               SqlLiteral(Variant(primeiro)) + " and " + SqlLiteral(Variant(ultimo)) + " and RESC.BDREFRESCISAO = V." +
               t.ref + " and V." + t.ref + " <> " + std::to_string(prRefCalc);
        if (!Trim(prCodEmp).empty())
            sql += " and " + Qualifica(prCodEmp, "V.");
        if (!Trim(prCodCol).empty())
            sql += " and " + Qualifica(prCodCol, "V.");
        if (t.refFC)
            sql += " and V." + std::string(t.refFC) + " <= " + std::to_string(prDataPag);
        return sql + " ";
    };
    // A 13th-salary row per stored 13th salary (or complement): no item, only its 13th-salary totals.
    auto decimo = [&](const char *tabela, int ordem, const char *ref, const char *refc, const char *sufixo) {
        const std::string s = sufixo;
        std::string sql = "select 0, X.BDCODEMP, X.BDCODCOL, " + std::to_string(ordem) + ", X." + ref + ", " +
                          (refc ? "X." + std::string(refc) : "cast(null as integer)") +
                          ", 0, 0, 0, 'FALSE', 'FALSE', 'FALSE', 0";
        for (const char *n : TotaisAntes) {
            const std::string nome = n;
            std::string c = "0";
            if (nome == "BDBFGTS13")
                c = colunas.De(tabela, "X", {"BDBASEFGTS" + s}, "0");
            else if (nome == "BDFGTS13")
                c = colunas.De(tabela, "X", {"BDFGTS" + s}, "0");
            else if (nome == "BDBINSS13")
                c = colunas.De(tabela, "X", {"BDBASEINSS" + s}, "0");
            else if (nome == "BDINSS13")
                c = colunas.De(tabela, "X", {"BDVALORINSS" + s}, "0");
            else if (nome == "BDBIRRF13")
                c = colunas.De(tabela, "X", {"BDBASEIR" + s}, "0");
            else if (nome == "BDIRRF13")
                c = colunas.De(tabela, "X", {"BDVALORIR" + s}, "0");
            sql += ", " + c;
        }
        sql += ", 0, " + texto + ", " + texto + ", " + texto + ", " + texto + ", 0, 0, 0 from " + tabela + " X";
        return sql + periodo("X", refc ? refc : ref, nullptr, nullptr, nullptr);
    };

    std::string uniao = membro(Normal, false) + " union all " + membro(Tomador, false) + " union all " +
                        membro(Normal, true) + " union all " + membro(Tomador, true) + " union all " +
                        membro(Complementar, false) + " union all " + membro(ComplementarTomador, false) +
                        " union all " + membro(Complementar, true) + " union all " + membro(ComplementarTomador, true);
    const bool frCalcInd = Owner() && Owner()->ClassName() == "TfrCalculoIndividualFolhaComp";
    if (prRefCalc % 100 == 12 || (frCalcInd && prRefCalc / 100 != prRefFim / 100) ||
        (prRefFim != 0 && prRefFim % 100 == 12))
        uniao += " union all " + decimo("QRHF_EMP_T13SAL", -1, "BDREF13", nullptr, "13") + " union all " +
                 decimo("QRHF_EMP_TC13SAL", -2, "BDREF13", "BDREFC13", "C13");
    CommandText(" select calc.*,vr.bdtipocodver,vr.bdordemver, vr.bdinssver, vr.bdfgtsver, vr.bdirver, vr.bdraisver, "
                "vr.bdbasesfver, vr.bdpisver, vr.bddescver, vr.bdclaver, vr.bdtiporefver from ( " +
                uniao + " ) calc  left outer join vw_tverbas_ref vr on (vr.bdcodver = calc.bdcodver)");
}

} // namespace folha
