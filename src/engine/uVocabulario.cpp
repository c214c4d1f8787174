/*
 * Keeps the tables that lead from a formula name to its handler, description and argument kinds.
 * Each registration gets the name's number from FormulaNameId, stores the record in a deque and
 * points to it from a vector indexed by that number. Lookups by text first find the number, so
 * they reach the same record as lookups by number.
 */
#include "engine/uVocabulario.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/ParserFormulaJOV.h"

namespace folha {

TVocabulario &TVocabulario::Instancia() {
    // Built on first use, so static initialisers in other units can register whatever the order in
    // which the units are initialised.
    static TVocabulario instancia;
    return instancia;
}

bool TVocabulario::RegistraFamilia(TPrecedenciaVocabulario prPrecedencia, const std::string &prFamilia,
                                   const std::vector<TNomeVocabulario> &prNomes) {
    // A deque leaves its elements in place when it grows at the end, so pointers held by entries
    // and tables stay valid.
    const std::string *familia = &FFamilias.emplace_back(prFamilia);
    for (const TNomeVocabulario &n : prNomes) {
        const uint32_t id = FormulaNameId(n.Nome);
        const TEntradaVocabulario &e =
            FEntradas.emplace_back(TEntradaVocabulario{n.Nome, n.Handler, n.Cache, n.Tipo, prPrecedencia, familia, id});
        FIds[LowerCase(n.Nome)] = id;
        if (FTabela.size() <= id)
            FTabela.resize(id + 1, nullptr);
        const TEntradaVocabulario *&slot = FTabela[id];
        // At equal precedence the first registered stays. An entry at 800 gives way to one at 200,
        // but remains in FEntradas.
        if (!slot || static_cast<int>(prPrecedencia) < static_cast<int>(slot->Precedencia))
            slot = &e;
    }
    return true;
}

bool TVocabulario::DescreveNomes(const std::vector<TDescricaoNome> &prDescricoes) {
    for (const TDescricaoNome &d : prDescricoes) {
        const uint32_t id = FormulaNameId(d.Nome);
        if (FDescricoes.size() <= id)
            FDescricoes.resize(id + 1, nullptr);
        // The copy holds only character pointers, so the described texts must live as long as the
        // registry.
        FDescricoes[id] = &FTextos.emplace_back(d);
    }
    return true;
}

bool TVocabulario::DeclaraArgumentos(const std::vector<TArgumentosNome> &prArgumentos) {
    for (const TArgumentosNome &a : prArgumentos) {
        const uint32_t id = FormulaNameId(a.Nome);
        if (FArgumentos.size() <= id)
            FArgumentos.resize(id + 1, nullptr);
        FArgumentos[id] = &FDeclaracoes.emplace_back(a);
    }
    return true;
}

TTipoArgumento TArgumentosNome::Tipo(size_t prIndice) const {
    if (prIndice < Tipos.size())
        return Tipos[prIndice];
    // Also guards the arithmetic below: a Repete of 0 would divide by zero, and one above the size
    // would wrap the unsigned subtraction.
    if (Repete == 0 || Repete > Tipos.size())
        return TTipoArgumento::taQualquer;
    const size_t inicio = Tipos.size() - Repete;
    // With three kinds and Repete 2, inicio is 1: index 3 takes Tipos[1] and index 4 takes
    // Tipos[2].
    return Tipos[inicio + (prIndice - inicio) % Repete];
}

const TDescricaoNome *TVocabulario::Descricao(const std::string &prNome) const {
    const uint32_t id = FormulaNameIdKnown(prNome);
    return id ? Descricao(id) : nullptr;
}

const char *NomeTipo(TTipoNome prTipo) {
    switch (prTipo) {
    case TTipoNome::tnMoeda:
        return "moeda";
    case TTipoNome::tnTaxa:
        return "taxa";
    case TTipoNome::tnDias:
        return "dias";
    case TTipoNome::tnInteiro:
        return "inteiro";
    case TTipoNome::tnLogico:
        return "lógico";
    case TTipoNome::tnTexto:
        return "texto";
    case TTipoNome::tnData:
        return "data";
    case TTipoNome::tnNumero:
        return "número";
    case TTipoNome::tnIndefinido:
        break;
    }
    return "";
}

std::string TDescricaoNome::Aridade() const {
    // Must come first: an undeclared count has -1 in both limits and would otherwise print as
    // "-1".
    if (ArgsMin < 0)
        return "";
    if (ArgsMax == ArgsMin)
        return std::to_string(ArgsMin);
    if (ArgsMax < 0)
        return std::to_string(ArgsMin) + " ou mais";
    return std::to_string(ArgsMin) + " a " + std::to_string(ArgsMax);
}

bool TDescricaoNome::AceitaArgs(int prDados) const {
    return ArgsMin < 0 || (prDados >= ArgsMin && (ArgsMax < 0 || prDados <= ArgsMax));
}

const TEntradaVocabulario *TVocabulario::Procura(const std::string &prNome) const {
    auto it = FIds.find(LowerCase(prNome));
    return it == FIds.end() ? nullptr : Entrada(it->second);
}

} // namespace folha
