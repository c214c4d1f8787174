/*
 * Loads one third party's declared links for a set of months in a single query and then answers
 * questions from memory. The select must run first, since the totals only add up the rows it left
 * in the list, and each new select replaces them. INSS totals take a narrower set of rows than IR
 * totals.
 */
#include "platform/ombrel/uTerc_MVincMGR.h"

#include "platform/jovconn/uConexao.h"

#include <string>

namespace folha {

void TTerc_MVincMGR::Select_Calculo_Separado(int prCodEmp, int prCodTer, const std::vector<int> &prReferencias) {
    FLinhas.clear();
    // Without months the condition would read "in ()", which is not valid SQL. The list is already
    // cleared, so the totals then give zero and not the figures of the previous load.
    if (prReferencias.empty())
        return;
    std::string refs;
    // The parameters follow the order of the question marks: third party, company, then one per
    // month. Three months give "?, ?, ?" and five parameters in all.
    std::vector<Variant> params{Variant(prCodTer), Variant(prCodEmp)};
    for (const int r : prReferencias) {
        refs += refs.empty() ? "?" : ", ?";
        params.emplace_back(r);
    }
    const TQueryResult m = ConexaoAtual()->Query(
        "select BDCODCOL, BDREFERENCIA, coalesce(bdcodtervinc, BDCODCOL), coalesce(BDBASEINSS, 0), "
        "coalesce(BDVALORINSS, 0), coalesce(BDBASEIRRF, 0), coalesce(BDVALORIRRF, 0) from QRHF_BASE_TTERC_MVINC "
        "where BDCODCOL = ? and (BDCODEMP = ? or BDCODEMP is null) and BDTIPOCALC = 0 and BDREFERENCIA in (" +
            refs + ")",
        params);
    for (const auto &l : m.rows)
        FLinhas.push_back({l[0].AsInteger(), l[1].AsInteger(), l[2].AsInteger(), l[3].AsCurrency(), l[4].AsCurrency(),
                           l[5].AsCurrency(), l[6].AsCurrency()});
}

bool TTerc_MVincMGR::TemVinculos(int prCodTer) const {
    for (const TLinha &l : FLinhas)
        if (l.CodTer == prCodTer)
            return true;
    return false;
}

// A row without BDCODTERVINC was loaded with the third party's own code, so it passes the last
// test. With an own link of 1000 and one of 500 under another register, this gives 1000 while
// GetBaseIrrf gives 1500.
Currency TTerc_MVincMGR::GetBaseInss(int prCodTer, int prRef) const {
    Currency t;
    for (const TLinha &l : FLinhas)
        if (l.CodTer == prCodTer && l.Ref == prRef && l.CodTerVinc == prCodTer)
            t += l.BaseInss;
    return t;
}

Currency TTerc_MVincMGR::GetValorInss(int prCodTer, int prRef) const {
    Currency t;
    for (const TLinha &l : FLinhas)
        if (l.CodTer == prCodTer && l.Ref == prRef && l.CodTerVinc == prCodTer)
            t += l.ValorInss;
    return t;
}

Currency TTerc_MVincMGR::GetBaseIrrf(int prCodTer, int prRef) const {
    Currency t;
    for (const TLinha &l : FLinhas)
        if (l.CodTer == prCodTer && l.Ref == prRef)
            t += l.BaseIrrf;
    return t;
}

Currency TTerc_MVincMGR::GetValorIrrf(int prCodTer, int prRef) const {
    Currency t;
    for (const TLinha &l : FLinhas)
        if (l.CodTer == prCodTer && l.Ref == prRef)
            t += l.ValorIrrf;
    return t;
}

} // namespace folha
