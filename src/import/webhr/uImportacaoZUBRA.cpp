#include "import/webhr/uImportacaoZUBRA.h"

#include <map>

namespace folha {

TImportacaoZUBRA::TImportacaoZUBRA(TComponent *prOwner, TListaClassesZubra *prLista,
                                   TInconsistencias_JOV *prInconsistencias, bool prJSONImportacaoColab, bool prColBase,
                                   std::string prClassName)
    : TComponent(prOwner), FJSONImportacaoColab(prJSONImportacaoColab), FColBase(prColBase),
      FInconsistencias(prInconsistencias), FClassName(std::move(prClassName)) {
    if (prLista)
        prLista->emplace_back(FClassName, this);
}

TImportacaoZUBRA::~TImportacaoZUBRA() = default;

namespace {
std::map<int, TFabricaClasseZubra> &Fabricas() {
    static std::map<int, TFabricaClasseZubra> f;
    return f;
}
std::map<int, TConversorJSONZubra> &Conversores() {
    static std::map<int, TConversorJSONZubra> c;
    return c;
}
} // namespace

bool RegistraClasseZubra(int prCodigo, TFabricaClasseZubra prFabrica) {
    Fabricas()[prCodigo] = std::move(prFabrica);
    return true;
}

const TFabricaClasseZubra *FabricaClasseZubra(int prCodigo) {
    const auto it = Fabricas().find(prCodigo);
    return it == Fabricas().end() || !it->second ? nullptr : &it->second;
}

bool RegistraConversorJSONZubra(int prCodigo, TConversorJSONZubra prConversor) {
    Conversores()[prCodigo] = std::move(prConversor);
    return true;
}

const TConversorJSONZubra *ConversorJSONZubra(int prCodigo) {
    const auto it = Conversores().find(prCodigo);
    return it == Conversores().end() || !it->second ? nullptr : &it->second;
}

} // namespace folha
