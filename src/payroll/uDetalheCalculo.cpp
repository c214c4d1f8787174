/*
 * Defines the columns of the calculation detail rows, creates the empty set from them and copies a
 * pay item's register data into a row. A caller takes the list from Colunas, adapts it with
 * InsereDepois, Troca or FlagsComoTexto, and hands it to CriaEstrutura; the adapting has to come
 * first, because the set's fields are defined from the list as it is then. PreencheCadastroVerba
 * works later, once per row.
 */
#include "payroll/uDetalheCalculo.h"

#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace folha::detalhe_calculo {

// Each call returns a new list, so one caller's changes do not reach another's. Only text columns
// carry a length; writers have to keep to it, as Detalha does by cutting texts at 255.
std::vector<TColuna> Colunas() {
    return {{"BDITEM", VarType::Integer, 0},
            {"BDORDEM", VarType::Integer, 0},
            {"BDCODEMP", VarType::Integer, 0},
            {"BDCODCOL", VarType::Integer, 0},
            {"BDREFFN", VarType::Integer, 0},
            {"BDCODVER", VarType::Integer, 0},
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
}

// The new columns keep their own order after prDepoisDe. prNovas must not be prColunas itself,
// since a vector cannot insert a range of its own elements. An unknown name throws before anything
// has changed.
void InsereDepois(std::vector<TColuna> &prColunas, const char *prDepoisDe, const std::vector<TColuna> &prNovas) {
    auto p = std::find_if(prColunas.begin(), prColunas.end(),
                          [&](const TColuna &c) { return std::strcmp(c.Nome, prDepoisDe) == 0; });
    if (p == prColunas.end())
        throw std::logic_error(std::string("coluna de detalhe inexistente: ") + prDepoisDe);
    prColunas.insert(p + 1, prNovas.begin(), prNovas.end());
}

// The column keeps its place in the list, and with it the order of the stored rows; a name that is
// not there throws instead of being added.
void Troca(std::vector<TColuna> &prColunas, const TColuna &prNova) {
    auto p = std::find_if(prColunas.begin(), prColunas.end(),
                          [&](const TColuna &c) { return std::strcmp(c.Nome, prNova.Nome) == 0; });
    if (p == prColunas.end())
        throw std::logic_error(std::string("coluna de detalhe inexistente: ") + prNova.Nome);
    *p = prNova;
}

void FlagsComoTexto(std::vector<TColuna> &prColunas) {
    // Five characters are enough for "False", the longer of the two texts.
    for (const char *nome : {"BDIGNREFAV", "BDIGNREFV", "BDIGNVALV"})
        Troca(prColunas, {nome, VarType::Text, 5});
}

std::unique_ptr<TDAOFactory> CriaEstrutura(const std::vector<TColuna> &prColunas) {
    auto detalhe = std::make_unique<TDAOFactory>(nullptr, "", "FDAODetalhe", "");
    for (const auto &c : prColunas)
        detalhe->AddFieldDef(c.Nome, c.Tipo, c.Tamanho);
    // The index names two of the fields just defined, so an adapted list must still contain
    // BDCODEMP and BDCODCOL.
    detalhe->SetIndexFieldNames("BDCODEMP;BDCODCOL");
    return detalhe;
}

// Neither appends nor posts: the caller must have the target row open and post it afterwards.
// Keys, amounts and detail texts are also the caller's to set.
void PreencheCadastroVerba(TDAOFactory &d, const TVerbaCalc &v) {
    d.FN("BDDESCVER").SetValue(Variant(v.GetDescVer()));
    d.FN("BDDESCREDVER").SetValue(Variant(v.GetDescRedVer()));
    d.FN("BDTIPOCODVER").SetValue(Variant(v.GetTipoCodVer()));
    d.FN("BDTIPOREFVER").SetValue(Variant(int(v.GetTipoRefVer())));
    d.FN("BDCLAVER").SetValue(Variant(v.ClaVerNivel(5)));
    d.FN("BDIGNREFAV").SetValue(Variant(v.wIgFormRefAux));
    d.FN("BDIGNREFV").SetValue(Variant(v.wIgFormRef));
    d.FN("BDIGNVALV").SetValue(Variant(v.wIgFormVal));
    d.FN("BDINSSVER").SetValue(Variant(v.GetINSSVer()));
    d.FN("BDFGTSVER").SetValue(Variant(v.GetFGTSVer()));
    d.FN("BDIRVER").SetValue(Variant(int(v.GetIRVer())));
    d.FN("BDRAISVER").SetValue(Variant(v.GetRAISVer()));
    d.FN("BDBASESFVER").SetValue(Variant(v.GetBaseSFVer()));
    d.FN("BDPISVER").SetValue(Variant(v.GetPISVer()));
    d.FN("BDORDEMVER").SetValue(Variant(v.GetOrdemVerba()));
}

} // namespace folha::detalhe_calculo
