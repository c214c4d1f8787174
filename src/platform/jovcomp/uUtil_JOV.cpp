/*
 * Answers permission questions from a cached set of form names instead of querying each time. The
 * cache is reloaded when it was never filled, was marked stale, or belongs to another connection
 * or user.
 */
#include "platform/jovcomp/uUtil_JOV.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

bool TControleUsuario::getPermissoes(const std::string &prForm) {
    if (!FLido || FConexao != ConexaoAtual() || FUsuario != ContextoHost().CodUsuario)
        Le();
    return FTudoPermitido || FForms.count(LowerCase(prForm)) != 0;
}

void TControleUsuario::Le() {
    FConexao = ConexaoAtual();
    FUsuario = ContextoHost().CodUsuario;
    FForms.clear();
    FTudoPermitido = true;
    FLido = true;
    if (!FConexao)
        return;
    const TQueryResult total = FConexao->Query("select count(*) from QRH_USUARIOS_FORMS");
    // The count covers the rows of all users, so once one user has a row, a user without rows may
    // open no form.
    FTudoPermitido = total.rows.empty() || total.rows[0][0].AsInteger() == 0;
    if (FTudoPermitido)
        return;
    const TQueryResult r =
        FConexao->Query("select BDFORM from QRH_USUARIOS_FORMS where BDCODUSU = ?", {Variant(FUsuario)});
    for (const auto &l : r.rows)
        FForms.insert(LowerCase(Trim(l[0].AsString())));
}

TControleUsuario &FControleUsuario() {
    static TControleUsuario controle;
    return controle;
}

} // namespace folha
