// The calculation memory of a vacation: one detail row per pay item of each payroll month (what the
// clerk sees as "Demonstrativo folha: MM/YYYY") and one per alimony beneficiary. The stored month items
// keep the row's text, so that the payroll of the month shows where its vacation lines came from.
#include "payroll/vacation/uCalculo_Ferias.h"

#include "foundation/uClasseDependentePensaoFolha.h"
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
    FDAODetalhe = std::make_unique<TDAOFactory>(nullptr, "", "FDAODetalhe", "");
    TDAOFactory &d = *FDAODetalhe;
    const struct {
        const char *nome;
        VarType tipo;
        int tamanho;
    } campos[] = {{"BDITEM", VarType::Integer, 0},
                  {"BDORDEM", VarType::Integer, 0},
                  {"BDCODEMP", VarType::Integer, 0},
                  {"BDCODCOL", VarType::Integer, 0},
                  {"BDREFFN", VarType::Integer, 0},
                  {"BDCODVER", VarType::Integer, 0},
                  {"BDINIPERAQUISFE", VarType::Date, 0},
                  {"BDCODFE", VarType::Integer, 0},
                  {"BDDESCVER", VarType::Text, 70},
                  {"BDDESCREDVER", VarType::Text, 40},
                  {"BDTIPOCODVER", VarType::Integer, 0},
                  {"BDTIPOREFVER", VarType::Integer, 0},
                  {"BDCLAVER", VarType::Text, 20},
                  {"BDREFHOREMP", VarType::Boolean, 0},
                  {"BDREFV", VarType::Real, 0},
                  {"BDREFAUXV", VarType::Real, 0},
                  {"BDVALV", VarType::Real, 0},
                  {"BDIGNREFAV", VarType::Boolean, 0},
                  {"BDIGNREFV", VarType::Boolean, 0},
                  {"BDIGNVALV", VarType::Boolean, 0},
                  {"BDINSSVER", VarType::Integer, 0},
                  {"BDFGTSVER", VarType::Integer, 0},
                  {"BDIRVER", VarType::Integer, 0},
                  {"BDRAISVER", VarType::Boolean, 0},
                  {"BDBASESFVER", VarType::Integer, 0},
                  {"BDPISVER", VarType::Boolean, 0},
                  {"BDFORMREFAUXVER", VarType::Text, 255},
                  {"BDFORMREFVER", VarType::Text, 255},
                  {"BDFORMVALVER", VarType::Text, 255},
                  {"BDORDEMVER", VarType::Integer, 0},
                  {"BDDETALHE", VarType::Text, 255},
                  {"BDTIPODET", VarType::Integer, 0},
                  {"BDORDEMDETALHE", VarType::Integer, 0}};
    for (const auto &c : campos)
        d.AddFieldDef(c.nome, c.tipo, c.tamanho);
    d.SetIndexFieldNames("BDCODEMP;BDCODCOL");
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
            d.FN("BDDESCVER").SetValue(Variant(v->GetDescVer()));
            d.FN("BDDESCREDVER").SetValue(Variant(v->GetDescRedVer()));
            d.FN("BDTIPOCODVER").SetValue(Variant(v->GetTipoCodVer()));
            d.FN("BDTIPOREFVER").SetValue(Variant(int(v->GetTipoRefVer())));
            d.FN("BDCLAVER").SetValue(Variant(v->ClaVerNivel(5)));
            d.FN("BDIGNREFAV").SetValue(Variant(v->wIgFormRefAux));
            d.FN("BDIGNREFV").SetValue(Variant(v->wIgFormRef));
            d.FN("BDIGNVALV").SetValue(Variant(v->wIgFormVal));
            d.FN("BDINSSVER").SetValue(Variant(v->GetINSSVer()));
            d.FN("BDFGTSVER").SetValue(Variant(v->GetFGTSVer()));
            d.FN("BDIRVER").SetValue(Variant(int(v->GetIRVer())));
            d.FN("BDRAISVER").SetValue(Variant(v->GetRAISVer()));
            d.FN("BDBASESFVER").SetValue(Variant(v->GetBaseSFVer()));
            d.FN("BDPISVER").SetValue(Variant(v->GetPISVer()));
            d.FN("BDFORMREFAUXVER").SetValue(Variant(v->wFormRefAux));
            d.FN("BDFORMREFVER").SetValue(Variant(v->wFormRef));
            d.FN("BDFORMVALVER").SetValue(Variant(v->wFormVal()));
            d.FN("BDORDEMVER").SetValue(Variant(v->GetOrdemVerba()));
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
