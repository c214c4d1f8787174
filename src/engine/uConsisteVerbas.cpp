/*
 * Screens what an employee's calculation takes from the configuration, in three separate steps:
 * pay items missing from the register are deleted from the caller's list, alimony rows with a bad
 * percentage are left out of a copy, and a share above its base is cut down to it. Each step
 * builds its own message with the employee's prefix and sends it through Erro, then carries on
 * instead of throwing. No state is kept between calls.
 */
#include "engine/uConsisteVerbas.h"

#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

namespace folha::consistencia {

namespace {

std::string Colaborador(int prCodEmp, int prCodCol) {
    return "Colaborador " + std::to_string(prCodEmp) + "/" + std::to_string(prCodCol) + ": ";
}

// A null list only silences the message: the callers still remove, skip or limit.
void Erro(TInconsistencias_JOV *prInc, const std::string &prTexto) {
    if (prInc)
        prInc->Add_Erro(prTexto);
}

} // namespace

std::string NomeNivel(TOrVerba prOrigem) {
    switch (prOrigem) {
    case TOrVerba::tovSind:
        return "sindicato";
    case TOrVerba::tovCC:
        return "centro de custo";
    case TOrVerba::tovFuc:
        return "função";
    case TOrVerba::tovEmp:
        return "empresa";
    case TOrVerba::tovCol:
        return "colaborador";
    case TOrVerba::tovPRes:
        return "preparação da rescisão";
    case TOrVerba::tovPSit:
        return "situação";
    case TOrVerba::tovDepPensao:
        return "pensão alimentícia";
    default:
        return "configuração";
    }
}

int RetiraVerbasSemCadastro(TVerbasCalc &prVerbas, TInconsistencias_JOV *prInc, int prCodEmp, int prCodCol) {
    TVerbasEmpresaMGR *cadastro = prVerbas.GetMgr();
    if (!cadastro)
        return 0;
    int retiradas = 0;
    // Goes from the last item to the first, so a deletion does not move the indexes still to be
    // visited.
    for (int i = prVerbas.Count() - 1; i >= 0; --i) {
        const TVerbaCalc *v = prVerbas.GetItem(i);
        if (cadastro->GetDadosVerba(v->wVerba))
            continue;
        // The text reads the code and level from v, so it has to be built before Delete takes the
        // item out.
        Erro(prInc, Colaborador(prCodEmp, prCodCol) + "a verba " + std::to_string(v->wVerba) +
                        " configurada no nível " + NomeNivel(v->wOrVerba) +
                        " não existe no cadastro de verbas; a verba não foi calculada.");
        prVerbas.Delete(i);
        ++retiradas;
    }
    return retiradas;
}

// Both ends are accepted: 0 and 100 pass, 100.01 and -1 do not.
bool PercentualValido(Currency prPerc) { return prPerc >= Currency() && prPerc <= Currency::FromUnits(100); }

std::vector<pensao::TLinhaPensao> LinhasPensaoValidas(const std::vector<pensao::TLinhaPensao> &prLinhas, int prCodVer,
                                                      TInconsistencias_JOV *prInc, int prCodEmp, int prCodCol) {
    std::vector<pensao::TLinhaPensao> r;
    for (const pensao::TLinhaPensao &l : prLinhas) {
        if (PercentualValido(l.Perc) && PercentualValido(l.PercTotal)) {
            r.push_back(l);
            continue;
        }
        // Reports the row's own percentage if that is the bad one, otherwise the total: 30 with a
        // total of 120 reports 120.00. When both are bad, only the row's own is named.
        const Currency errado = PercentualValido(l.Perc) ? l.PercTotal : l.Perc;
        Erro(prInc, Colaborador(prCodEmp, prCodCol) + "o percentual " + errado.ToString(2) + " da pensão da verba " +
                        std::to_string(prCodVer) + " ao dependente " + std::to_string(l.CodDep) +
                        " está fora de 0 a 100; o dependente não recebeu a pensão.");
    }
    return r;
}

Currency LimitaParcela(Currency prParcela, Currency prBase, int prCodVer, int prCodDep, TInconsistencias_JOV *prInc,
                       int prCodEmp, int prCodCol) {
    // A share equal to the base passes without an entry; 350.00 on a base of 300.00 is reported
    // and comes back as 300.00.
    if (prParcela <= prBase)
        return prParcela;
    Erro(prInc, Colaborador(prCodEmp, prCodCol) + "a parcela " + prParcela.ToString(2) + " da pensão da verba " +
                    std::to_string(prCodVer) + " ao dependente " + std::to_string(prCodDep) + " é maior que a base " +
                    prBase.ToString(2) + "; foi limitada à base.");
    return prBase;
}

} // namespace folha::consistencia
