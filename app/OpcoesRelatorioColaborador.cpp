#include "OpcoesRelatorioColaborador.h"

#include "ValidaFolha.h"

#include "platform/jovcomp/uCondicaoCodigos.h"

#include <CLI/CLI.hpp>

namespace folha::app {

std::string FiltroColaborador::CondEmpresa() const { return "BDCODEMP = " + std::to_string(empresa); }

std::string FiltroColaborador::CondColaboradores() const { return CondicaoDosCodigos(colaboradores, "BDCODCOL"); }

void FiltroColaborador::ConfereNoBanco() {
    empresa = EmpresaDoPedido(empresa);
    ConfereColaboradores(empresa, colaboradores);
}

OpcoesRelatorioColaborador::OpcoesRelatorioColaborador(CLI::App &command) {
    command
        .add_option("--empresa", empresa_,
                    "a empresa (sem ela, a única aberta do banco ou a empresa padrão do banco, QRH_EMPRESA_PADRAO)")
        ->type_name("N");
    command.add_option("--colaborador", colaborador_, "só estes colaboradores")->type_name("N[,M]");
    command.add_flag("--json", json_, "um objeto JSON por linha");
    banco_ = std::make_unique<OpcaoBanco>(command);
}

FiltroColaborador OpcoesRelatorioColaborador::Valida() const {
    FiltroColaborador f;
    if (!empresa_.empty())
        f.empresa = NumeroDoTexto(empresa_, "--empresa", 1, 999999999);
    if (!colaborador_.empty())
        f.colaboradores = ListaDeColaboradores(colaborador_);
    f.json = json_;
    banco_->Valida();
    return f;
}

std::string OpcoesRelatorioColaborador::Caminho() const { return banco_->Caminho(); }

} // namespace folha::app
