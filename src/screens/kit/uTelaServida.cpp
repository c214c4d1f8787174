/*
 * Holds the registry of screens by class name and reads the arguments of a command, refusing a
 * missing or mistyped one with ETelaRecusa.
 */
#include "screens/kit/uTelaServida.h"

namespace folha {

std::map<std::string, TTelaRegistrada> &TelasRegistradas() {
    // Built on the first call, so static RegistraTelaServida objects of other units can register
    // in any order.
    static std::map<std::string, TTelaRegistrada> telas;
    return telas;
}

RegistraTelaServida::RegistraTelaServida(TTelaRegistrada prTela) {
    std::string classe = prTela.Classe;
    // A second registration under the same class name replaces the first.
    TelasRegistradas()[classe] = std::move(prTela);
}

namespace {
const Variant &Arg(const TArgsTela &prArgs, const std::string &prNome) {
    auto it = prArgs.find(prNome);
    if (it == prArgs.end() || it->second.IsNull())
        throw ETelaRecusa("Argumento ausente: " + prNome + ".", false);
    return it->second;
}
} // namespace

int ArgInteiro(const TArgsTela &prArgs, const std::string &prNome) {
    const Variant &v = Arg(prArgs, prNome);
    if (v.Type() != VarType::Integer)
        throw ETelaRecusa("O argumento " + prNome + " deve ser um número inteiro.", false);
    return v.AsInteger();
}

int ArgInteiro(const TArgsTela &prArgs, const std::string &prNome, int prPadrao) {
    // The default serves an absent name alone; a name present with a null value is still refused
    // by Arg.
    return prArgs.count(prNome) ? ArgInteiro(prArgs, prNome) : prPadrao;
}

std::string ArgTexto(const TArgsTela &prArgs, const std::string &prNome) {
    const Variant &v = Arg(prArgs, prNome);
    if (v.Type() != VarType::Text)
        throw ETelaRecusa("O argumento " + prNome + " deve ser um texto.", false);
    return v.AsString();
}

} // namespace folha
