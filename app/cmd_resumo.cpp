// `folha resumo`: the payroll summary of a stored month; `--gps` prints its social-security guides.
#include "Command.h"
#include "ResumoGps.h"

#include <CLI/CLI.hpp>

namespace folha::app {
namespace cmd_resumo {

CommandRun DefineResumo(CLI::App &command) {
    auto o = std::make_shared<OpcoesResumoGps>();
    DefineOpcoesResumoGps(command, *o);
    return [o] {
        if (!o->gps)
            return Recusa("resumo", "Use --gps", 2);
        return RunResumoGps(*o);
    };
}

RegisterCommand reg{"resumo",
                    "--competencia AAAAMM --gps [--folha normal|13|complemento-13|complementar] [--empresa N] "
                    "[--emissao empresa|tomador|centro-custo|estabelecimento] [--json]   o resumo da folha gravada: "
                    "a GPS por empresa, tomador, centro de custo ou estabelecimento e o resumo dos impostos",
                    DefineResumo};

} // namespace cmd_resumo
} // namespace folha::app
