#include "foundation/uFichaRaisMGR.h"

#include "platform/StringUtils.h"

#include <algorithm>

namespace folha {

namespace {

//! A condition of the record procedure: upper-cased, the key qualified by X; null when empty.
Variant CondicaoX(const std::string &condicao, const char *campo) {
    if (Trim(condicao).empty())
        return Variant();
    return Variant(StringReplace(UpperCase(condicao), campo, std::string("X.") + campo));
}

//! The year's 13th-salary bases of the record: the conditions and months go bound (`params`), so that
//! the statement read for each employee of a run is prepared once.
std::string Select13(const char *coluna, const Variant &emp, const Variant &col, int ano, int refFim,
                     std::vector<Variant> &params) {
    params.insert(params.end(), {emp, col, Variant(ano * 100 + 1), Variant(refFim <= 0 ? ano * 100 + 12 : refFim)});
    return std::string("select colcon.bdcodemp, colcon.bdcodcol, colcon.bdref, colcon.") + coluna +
           " from qrhf_sp_ficharais_novo(?, ?, ?, ?) colcon where colcon." + coluna + " <> 0 ";
}

//! Where a store of pay items keeps its month and values.
struct TabelaVerbas {
    const char *tabela;
    const char *referencia;
    const char *valor;
    const char *valorIntegral;
};

const TabelaVerbas kVerbaFN{"QRHF_EMP_TVERBAFN", "BDREFFN", "BDVALVFN", "BDVALVIFN"};
const TabelaVerbas kVerbaTomador{"QRHF_EMP_TVERBATOMADOR", "BDREFTOMADOR", "BDVALVFT", "BDVALVIFT"};
const TabelaVerbas kVerbaInt{"QRHF_EMP_TVERBAINT", "BDREFFN", "BDVALVFN", "BDVALIFN"};
const TabelaVerbas kVerbaTomInt{"QRHF_EMP_TVERBATOMINT", "BDREFTOMADOR", "BDVALVFT", "BDVALIFT"};

//! The items of one store under the common column names: of the month prRef (to prRefFim when not 0),
//! or, with `projecao`, of earlier termination months whose notice projects into prRef.
std::string RamoVerbas(const TabelaVerbas &t, const std::string &filtro, int prRef, int prRefFim, bool projecao) {
    const std::string ref = std::string("FN.") + t.referencia;
    std::string sql = std::string("select 0 BDTIPO, FN.BDCODEMP, FN.BDCODCOL, ") + ref + " BDREFFN, FN.BDCODVER, " +
                      "cast(null as date) BDDATAPAG, FN." + t.valor + " BDVALVFN, FN." + t.valorIntegral +
                      " BDVALVIFN from " + t.tabela + " FN ";
    if (projecao)
        return sql +
               "join QRH_EMP_TRESCISAO RES on (RES.BDCODEMP = FN.BDCODEMP and RES.BDCODCOL = FN.BDCODCOL and "
               "RES.BDREFPROJECAOAVISO = " +
               std::to_string(prRef) + " and RES.BDREFRESCISAO = " + ref + ") where " + filtro + " and " + ref + " < " +
               std::to_string(prRef) + " ";
    if (prRefFim != 0)
        return sql + "where " + filtro + " and " + ref + " >= " + std::to_string(prRef) + " and " + ref +
               "<=" + std::to_string(prRefFim) + " ";
    return sql + "where " + filtro + " and " + ref + " = " + std::to_string(prRef) + " ";
}

//! The family-allowance and RAIS bases over the union of the item stores given.
std::string SelectBases(const std::vector<std::string> &ramos) {
    std::string sql = "select FN.BDTIPO, FN.BDCODEMP, FN.BDCODCOL, FN.BDREFFN, FN.BDCODVER, FN.BDDATAPAG, "
                      "case when COALESCE(VER.BDTIPOCODVER,0) = 0 then FN.BDVALVFN else FN.BDVALVFN * -1 end "
                      "BDVALVFN, case when COALESCE(VER.BDTIPOCODVER,0) = 0 then FN.BDVALVIFN else FN.BDVALVIFN * "
                      "-1 end BDVALVIFN, COALESCE(VER.BDBASESFVER, 0) BDBASESFVER, COALESCE(UPPER(VER.BDRAISVER), "
                      "'FALSE') BDRAISVER, VER.BDCLAVER from ( ";
    for (size_t i = 0; i < ramos.size(); ++i)
        sql += (i ? "union all " : "") + ramos[i];
    return sql + ") FN join VW_TVERBAS_REF VER on (VER.BDCODVER = FN.BDCODVER) "
                 "where (COALESCE(VER.BDBASESFVER,0) > 0) or (COALESCE(UPPER(VER.BDRAISVER),'FALSE') = 'TRUE') or "
                 "(VER.BDCLAVER starting with '9.050.0') ";
}

//! Every parenthesis of the text is closed, none before it opens.
bool ParentesesFechados(const std::string &texto) {
    int abertos = 0;
    for (char c : texto) {
        abertos += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (abertos < 0)
            return false;
    }
    return abertos == 0;
}

std::string FiltroColaborador(int emp, int col) {
    return "FN.BDCODEMP = " + std::to_string(emp) + " and FN.BDCODCOL = " + std::to_string(col);
}

} // namespace

void TFichaRaisMGR::Select_CalculoFolhaComplementar(int prEmp, int prCol, int prRef, TDateTime, int prRefFIM) {
    const std::string filtro = FiltroColaborador(prEmp, prCol);
    // The pay-item view follows the connection's month.
    SetCompentencia(prRef);
    CommandText(
        SelectBases({RamoVerbas(kVerbaFN, filtro, prRef, prRefFIM, false), RamoVerbas(kVerbaFN, filtro, prRef, 0, true),
                     RamoVerbas(kVerbaTomador, filtro, prRef, prRefFIM, false),
                     RamoVerbas(kVerbaTomador, filtro, prRef, 0, true)}));
}

void TFichaRaisMGR::Select_CalculoFolhaComplementarInt(int prEmp, int prCol, int prCodContTI, int prRef, TDateTime) {
    const std::string filtro = FiltroColaborador(prEmp, prCol) + " and FN.BDCODCONTTI = " + std::to_string(prCodContTI);
    SetCompentencia(prRef);
    CommandText(SelectBases(
        {RamoVerbas(kVerbaInt, filtro, prRef, 0, false), RamoVerbas(kVerbaInt, filtro, prRef, 0, true),
         RamoVerbas(kVerbaTomInt, filtro, prRef, 0, false), RamoVerbas(kVerbaTomInt, filtro, prRef, 0, true)}));
}

void TFichaRaisMGR::Select_Calculo13AnoFicha(const std::string &prEmp, const std::string &prcol, int prAno,
                                             int prRefFim) {
    std::vector<Variant> params;
    const std::string sql =
        Select13("bdb13", CondicaoX(prEmp, "BDCODEMP"), CondicaoX(prcol, "BDCODCOL"), prAno, prRefFim, params);
    CommandText(sql, params);
}

std::vector<std::string> TFichaRaisMGR::PartesOr(const std::string &prCondicao) {
    std::string texto = UpperCase(StringReplace(StringReplace(prCondicao, "((", "(", true), "))", ")", true));
    std::vector<std::string> partes;
    size_t inicio = 0;
    for (;;) {
        const size_t ou = texto.find(" OR ", inicio);
        if (ou == std::string::npos) {
            partes.push_back(texto.substr(inicio));
            return partes;
        }
        partes.push_back(texto.substr(inicio, ou - inicio));
        // The next part begins at its "("; a part without one begins right after the OR.
        const size_t abre = texto.find('(', ou + 4);
        inicio = abre == std::string::npos ? ou + 4 : abre;
    }
}

void TFichaRaisMGR::Select_CalculoAdiantamento13AnoFicha(const std::string &prEmp, const std::string &prcol, int prAno,
                                                         int prRefFim) {
    const Variant emp = CondicaoX(prEmp, "BDCODEMP");
    std::vector<Variant> params;
    // The parts are split out only when each is a whole condition: an OR nested inside parentheses (a
    // list of codes with its ranges) stays in one select, which it would otherwise cut in half.
    const std::vector<std::string> partes = PartesOr(prcol);
    if (partes.size() == 1 || !std::all_of(partes.begin(), partes.end(), ParentesesFechados)) {
        const std::string sql = Select13("bdba13", emp, CondicaoX(prcol, "BDCODCOL"), prAno, prRefFim, params);
        CommandText(sql, params);
        return;
    }
    std::string sql;
    for (const auto &parte : partes) {
        if (!sql.empty())
            sql += " union all ";
        sql += Select13("bdba13", emp, CondicaoX(parte, "BDCODCOL"), prAno, prRefFim, params);
    }
    CommandText(sql, params);
}

void TFichaRaisMGR::Select_CalculoGeral13(const std::string &prEmp, const std::string &prCol, int prRef) {
    const std::string ano = std::to_string(prRef / 100);
    std::string sql = "select BDCODEMP,BDCODCOL,BDREFFRAIS from QRHF_EMP_TFICHARAIS where BDREFFRAIS >= " + ano +
                      "01 and BDREFFRAIS <= " + ano + "12 and BD13FRAIS > 0";
    if (!Trim(prEmp).empty())
        sql += " and " + prEmp;
    if (!Trim(prCol).empty())
        sql += " and " + prCol;
    CommandText(sql);
}

bool TFichaRaisMGR::Tem13NaFicha(int prEmp, int prCol, int prRef) {
    CommandText("select BDCODEMP,BDCODCOL from QRHF_EMP_TFICHARAIS where BDCODEMP = " + std::to_string(prEmp) +
                " and BDCODCOL = " + std::to_string(prCol) + " and BDREFFRAIS = " + std::to_string(prRef) +
                " and BD13FRAIS > 0");
    return !IsEmpty();
}

} // namespace folha
