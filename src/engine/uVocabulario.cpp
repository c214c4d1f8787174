#include "engine/uVocabulario.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/ParserFormulaJOV.h"

namespace folha {

TVocabulario &TVocabulario::Instancia() {
    static TVocabulario instancia;
    return instancia;
}

bool TVocabulario::RegistraFamilia(TPrecedenciaVocabulario prPrecedencia, const std::string &prFamilia,
                                   const std::vector<TNomeVocabulario> &prNomes) {
    const std::string *familia = &FFamilias.emplace_back(prFamilia);
    for (const TNomeVocabulario &n : prNomes) {
        const uint32_t id = FormulaNameId(n.Nome);
        const TEntradaVocabulario &e =
            FEntradas.emplace_back(TEntradaVocabulario{n.Nome, n.Handler, n.Cache, n.Tipo, prPrecedencia, familia, id});
        FIds[LowerCase(n.Nome)] = id;
        if (FTabela.size() <= id)
            FTabela.resize(id + 1, nullptr);
        const TEntradaVocabulario *&slot = FTabela[id];
        if (!slot || static_cast<int>(prPrecedencia) < static_cast<int>(slot->Precedencia))
            slot = &e;
    }
    return true;
}

const TEntradaVocabulario *TVocabulario::Procura(const std::string &prNome) const {
    auto it = FIds.find(LowerCase(prNome));
    return it == FIds.end() ? nullptr : Entrada(it->second);
}

} // namespace folha
