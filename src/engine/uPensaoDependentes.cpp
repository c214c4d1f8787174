/*
 * Gathers the dependants' pension rows of one pay item, decides from their formulas how the
 * pension is computed, and supplies the arithmetic for splitting an amount and for repeating a
 * rate calculation. LinhasDoItem filters rows through LinhaAplicavel, and EscolheMetodo judges the
 * resulting list with the two formula helpers. Nothing is kept between calls except the position
 * of the table cursor, which LinhasDoItem moves.
 */
#include "engine/uPensaoDependentes.h"

#include "platform/Rounding.h"
#include "platform/StringUtils.h"

#include <algorithm>

namespace folha::pensao {

// Payroll types outside 0, 1, 8 and 9 take only rows of their own type. Within those four, the
// termination state decides: with a termination and TipoCalculo 8, rows of type 0 and 9 both
// apply.
bool LinhaAplicavel(int prTipoLinha, const TSituacaoCalculo &prSit) {
    const int tf = prSit.TipoFolha;
    if (tf != 0 && tf != 1 && tf != 8 && tf != 9)
        return prTipoLinha == tf;
    const bool rescisao = prSit.RescisaoNoMes && !prSit.Transferido;
    if (prTipoLinha == 9)
        return rescisao;
    if (prTipoLinha == 0 || prTipoLinha == 1 || prTipoLinha == 8)
        return !rescisao || prSit.TipoCalculo == 8;
    return true;
}

std::vector<TLinhaPensao> LinhasDoItem(TDepPensaoMGR &prDao, int prCodEmp, int prCodCol, int prCodVer,
                                       const TSituacaoCalculo &prSit) {
    std::vector<TLinhaPensao> linhas;
    if (!prDao.SearchKey("BDCODEMP;BDCODCOL;BDCODVER", {Variant(prCodEmp), Variant(prCodCol), Variant(prCodVer)}))
        return linhas;
    // The walk stops at the first row with another key, so it relies on the rows of one key being
    // adjacent.
    for (; !prDao.Eof() && prDao.GetCODEMP() == prCodEmp && prDao.GetCODCOL() == prCodCol &&
           prDao.GetCODVER() == prCodVer;
         prDao.Next()) {
        if (!LinhaAplicavel(prDao.GetCODCTP(), prSit))
            continue;
        linhas.push_back({prDao.GetCODDPN(), prDao.GetCODCTP(), prDao.GetPERCDEPP(), prDao.GetPERCDEPPTOT(),
                          prDao.GetNOMBENEF(), prDao.GetFORMREFAUXDEPP(), prDao.GetFORMREFDEPP(),
                          prDao.GetFORMVALDEPP()});
    }
    return linhas;
}

std::string FormulaNormalizada(const std::string &prFormula, int prCodVer) {
    std::string f = StringReplace(prFormula, std::to_string(prCodVer), "");
    f.erase(std::remove(f.begin(), f.end(), ' '), f.end());
    return f;
}

bool FormulaUniforme(const std::string &prFormula) {
    const std::string f = UpperCase(prFormula);
    return f.find("CORRECAOALIQ") != std::string::npos && f.find("IIF") == std::string::npos;
}

// Formulas that differ only in spaces or in the item's own code count as one. For tcpenNormal, two
// distinct formulas are enough for mpTaxaComum.
TMetodoPensao EscolheMetodo(TTipoCalcPensaoCol prTipo, const std::vector<TLinhaPensao> &prLinhas, int prCodVer) {
    std::vector<std::string> distintas;
    bool uniformes = true;
    for (const auto &l : prLinhas) {
        const std::string f = FormulaNormalizada(l.FormVal, prCodVer);
        if (std::find(distintas.begin(), distintas.end(), f) == distintas.end())
            distintas.push_back(f);
        uniformes = uniformes && FormulaUniforme(l.FormVal);
    }
    if (prTipo == TTipoCalcPensaoCol::tcpenRFB || (prTipo == TTipoCalcPensaoCol::tcpenNormal && distintas.size() > 1))
        return TMetodoPensao::mpTaxaComum;
    // The empty test must come first, because back() needs a row; the last row's total stands for
    // the list.
    if (!prLinhas.empty() && prLinhas.back().PercTotal > Currency() && uniformes)
        return TMetodoPensao::mpTotal;
    return TMetodoPensao::mpPorDep;
}

std::vector<Currency> RateiaPorPercentual(Currency prValorItem, const std::vector<TLinhaPensao> &prLinhas,
                                          const std::vector<Currency> &prAdiantado) {
    std::vector<Currency> partes;
    for (size_t i = 0; i < prLinhas.size(); ++i) {
        const auto &l = prLinhas[i];
        // A total of 0 gives no share (the division's answer for a zero divisor).
        const Currency parte =
            l.PercTotal == Currency() ? Currency() : ArredondaJOV(prValorItem * l.Perc / l.PercTotal, 2);
        // An advance missing from the shorter list counts as zero. With 900.00, 10 of 30 and
        // 100.00 advanced, the part is 200.00; a larger advance makes it negative.
        partes.push_back(parte - (i < prAdiantado.size() ? prAdiantado[i] : Currency()));
    }
    return partes;
}

int IteraTaxaComum(const TAliquotas &prInicial, const std::function<TAliquotas(const TAliquotas &)> &prPassagem) {
    const Currency nenhuma = -Currency::FromUnits(1);
    TAliquotas atual = prInicial;
    TAliquotas achada = prPassagem({nenhuma, nenhuma, nenhuma});
    // A rate found as zero starts from minus one unit, so the comparison below differs and at
    // least one more pass runs.
    for (size_t k = 0; k < atual.size(); ++k)
        if (achada[k] == Currency())
            atual[k] = nenhuma;
    int conta = 0;
    // Stops when a pass returns the rates it was given, or after 21 repeats.
    while (achada != atual && conta <= 20) {
        ++conta;
        atual = achada;
        achada = prPassagem(atual);
    }
    return conta;
}

} // namespace folha::pensao
