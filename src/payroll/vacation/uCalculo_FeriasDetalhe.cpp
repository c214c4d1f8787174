// The calculation memory of a vacation: one detail row per pay item of each payroll month (what the
// clerk sees as "Demonstrativo folha: MM/YYYY") and one per alimony beneficiary. The stored month items
// keep the row's text, so that the payroll of the month shows where its vacation lines came from.
#include "payroll/vacation/uCalculo_Ferias.h"

#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/uDetalheCalculo.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uEmpCalc.h"

#include <cstdio>

namespace folha {

namespace feriasdetalhe {

constexpr int DetalheMes = 5;    //!< BDTIPODET of a month row
constexpr int DetalhePensao = 6; //!< BDTIPODET of an alimony row

//! ".  Demonstrativo folha: MM/YYYY", the text of a month row.
std::string TextoMes(int prRef) {
    char mes[8];
    std::snprintf(mes, sizeof mes, "%02d/%04d", prRef % 100, prRef / 100);
    return std::string(".  Demonstrativo folha: ") + mes;
}

} // namespace feriasdetalhe

void TCalculo_Ferias::MontaStruDetalhe() {
    auto colunas = detalhe_calculo::Colunas();
    detalhe_calculo::InsereDepois(colunas, "BDCODVER",
                                  {{"BDINIPERAQUISFE", VarType::Date, 0}, {"BDCODFE", VarType::Integer, 0}});
    FDAODetalhe = detalhe_calculo::CriaEstrutura(colunas);
}

void TCalculo_Ferias::MontaDetalhe() {
    if (!FDAODetalhe)
        MontaStruDetalhe();
    if (!FPerAquis || Eof())
        return;
    TDAOFactory &d = *FDAODetalhe;
    const TPerAqui &per = *FPerAquis;
    const int emp = GetCODEMP(), col = GetCODCOL();
    bool refHorEmp = false;
    if (FDAOEMP && FDAOEMP->SearchKeyRefEmp(emp))
        refHorEmp = FDAOEMP->GetREFHOREMP_Bool();
    const std::string chave = "BDCODEMP;BDCODCOL;BDREFFN;BDCODVER;BDINIPERAQUISFE;BDCODFE";
    // One row: the item's register, formulas and incidences, with the amounts and texts given.
    const auto linha = [&](int prItem, int prOrdem, int prRef, int prCodVer, const TVerbaCalc *v, double prRefV,
                           double prRefAux, double prValor, const std::string &prTexto, int prTipo, int prOrdemDet) {
        d.Append();
        d.FN("BDITEM").SetValue(Variant(prItem));
        d.FN("BDORDEM").SetValue(Variant(prOrdem));
        d.FN("BDCODEMP").SetValue(Variant(emp));
        d.FN("BDCODCOL").SetValue(Variant(col));
        d.FN("BDREFFN").SetValue(Variant(prRef));
        d.FN("BDCODVER").SetValue(Variant(prCodVer));
        d.FN("BDINIPERAQUISFE").SetValue(Variant(per.FPerAquiIni));
        d.FN("BDCODFE").SetValue(Variant(per.FCodFerias));
        d.FN("BDREFHOREMP").SetValue(Variant(refHorEmp));
        d.FN("BDREFV").SetValue(Variant(prRefV));
        d.FN("BDREFAUXV").SetValue(Variant(prRefAux));
        d.FN("BDVALV").SetValue(Variant(prValor));
        if (v) {
            detalhe_calculo::PreencheCadastroVerba(d, *v);
            d.FN("BDFORMREFAUXVER").SetValue(Variant(v->wFormRefAux));
            d.FN("BDFORMREFVER").SetValue(Variant(v->wFormRef));
            d.FN("BDFORMVALVER").SetValue(Variant(v->wFormVal()));
        }
        d.FN("BDDETALHE").SetValue(Variant(prTexto));
        d.FN("BDTIPODET").SetValue(Variant(prTipo));
        d.FN("BDORDEMDETALHE").SetValue(Variant(prOrdemDet));
        d.Post();
    };
    // C: the row's number among the rows of the same key (an item listed twice in a month).
    int C = 0;
    for (int m = 0; m < per.RefCount(); ++m) {
        const TRefFerias &mes = per.GetRefFerias(m);
        if (!mes.FData)
            continue;
        for (const auto &item : *mes.FData) {
            const TVerbaCalc &v = *item;
            const bool repetida =
                d.SearchKey(chave, {Variant(emp), Variant(col), Variant(mes.FRefFerias), Variant(v.wVerba),
                                    Variant(per.FPerAquiIni), Variant(per.FCodFerias)});
            C = repetida ? C + 1 : 0;
            linha(C, 0, mes.FRefFerias, v.wVerba, &v, v.wRef.ToDouble(), v.wRefAux.ToDouble(), v.wValor.ToDouble(),
                  feriasdetalhe::TextoMes(mes.FRefFerias), feriasdetalhe::DetalheMes, mes.FRefFerias);
        }
    }
    ++C;
    // Alimony: one row per beneficiary, with his own amounts of the alimony item.
    if (FListaDepPensao)
        for (int i = 0; i < FListaDepPensao->Count(); ++i) {
            const TListaVerbasDependentesPensao &lista = *FListaDepPensao->Items(i);
            const TVerbaCalc *v = FVerbas ? FVerbas->GetVerba(lista.CodVer()) : nullptr;
            for (int j = 0; j < lista.Count(); ++j) {
                const TDependentesPensao &dep = *lista.Items(j);
                if (dep.FCodEmp != emp || dep.FCodCol != col)
                    continue;
                linha(C++, dep.FCodDpn, FReferencia, lista.CodVer(), v, dep.FRefer.ToDouble(), dep.FRefAux.ToDouble(),
                      dep.FValor.ToDouble(), "Dependente: " + dep.FNomeDep, feriasdetalhe::DetalhePensao,
                      dep.FCodDpn);
            }
        }
    // The rows posted went in at their place in the index's order: the set is sorted again only when
    // another order was asked for meanwhile.
    if (d.IndexFieldNames() != "BDCODEMP;BDCODCOL")
        d.SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

std::string TCalculo_Ferias::TextoDetalheMes(int prRef, int prCodVer) {
    if (!FDAODetalhe || !FPerAquis || Eof())
        return {};
    TDAOFactory &d = *FDAODetalhe;
    if (!d.SearchKey("BDCODEMP;BDCODCOL;BDREFFN;BDCODVER;BDTIPODET",
                     {Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(prRef), Variant(prCodVer),
                      Variant(feriasdetalhe::DetalheMes)}))
        return {};
    return d.FN("BDDETALHE").AsString();
}

} // namespace folha
