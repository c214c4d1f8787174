#include "platform/jovcomp/uContextoHost.h"

#include "platform/jovcomp/uProcessoConciliado.h"

namespace folha {

namespace ucontextohost_detail {
TContextoHost &ContextoProcesso() {
    static TContextoHost contexto;
    return contexto;
}
thread_local TContextoHost *contexto_thread = nullptr;
} // namespace ucontextohost_detail

using namespace ucontextohost_detail;

TContextoHost &ContextoHost() { return contexto_thread ? *contexto_thread : ContextoProcesso(); }

ContextoHostGuard::ContextoHostGuard(TContextoHost &prContexto)
    : previous_(contexto_thread), previous_dialogs_(SetDialogsThread(prContexto.Dialogos)) {
    contexto_thread = &prContexto;
}

ContextoHostGuard::~ContextoHostGuard() {
    contexto_thread = previous_;
    SetDialogsThread(previous_dialogs_);
}

bool TPermissaoUtil::getParamBool(const std::string &prClasseForm, const std::string &prNome, bool prPadrao) {
    IPermissoes *p = ContextoHost().Permissoes;
    return p ? p->getParamBool(prClasseForm, prNome, prPadrao) : prPadrao;
}

int TPermissaoUtil::getPermissions(const std::string &prClasseForm) {
    IPermissoes *p = ContextoHost().Permissoes;
    return p ? p->getPermissoes(prClasseForm) : (tpInsert | tpDelete | tpUpdate | tpSearch);
}

int RefMicroTela() { return ContextoHost().Referencia ? ContextoHost().Referencia : GetRefMicro(); }

std::string WP_NOMEUSUARIO() { return ContextoHost().NomeUsuario; }

void TPackagesUtil::CarregaForm(const std::string &prClasse, TComponent *prOwner) {
    CarregaFormParamsObj(prClasse, prOwner, {});
}

void TPackagesUtil::CarregaFormParamsObj(const std::string &prClasse, TComponent *prOwner, const TListaObj &prObjetos) {
    if (ICarregadorForms *c = ContextoHost().Carregador)
        c->CarregaForm(prClasse, prOwner, prObjetos);
}

} // namespace folha
