#include "FalhaDoLote.h"

#include "platform/Exceptions.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uMonitorDoBanco.h"

#include <unistd.h>

#include <filesystem>

namespace folha::app {

namespace falha_do_lote {

//! The other programs with a write transaction open on the database ("isql-fb, processo 812, usuário
//! FOLHA"), those of this process left out; empty when the server shows none (another user's
//! attachments are shown only to the administrator).
std::string ProgramasComTransacao() {
    std::string texto;
    try {
        for (const TProgramaComTransacao &p : ProgramasComTransacao(*ConexaoAtual(), getpid())) {
            std::string programa = std::filesystem::path(p.programa.value_or("programa")).filename().string();
            std::string parte = programa.empty() ? "programa" : programa;
            if (p.processo)
                parte += ", processo " + std::to_string(*p.processo);
            if (p.usuario)
                parte += ", usuário " + *p.usuario;
            if (p.endereco && !p.endereco->empty())
                parte += ", de " + *p.endereco;
            texto += (texto.empty() ? "" : "; ") + parte;
        }
    } catch (const std::exception &) {
        // Who holds the rows is a courtesy: the refusal is told without it.
    }
    return texto;
}

//! Firebird's message without its list of parts ("-") beyond the first line.
std::string PrimeiraLinha(const std::string &texto) { return texto.substr(0, texto.find('\n')); }

} // namespace falha_do_lote

using namespace falha_do_lote;

std::string NomeiaColaboradores(const std::vector<int> &codigos) {
    std::string texto;
    for (int c : codigos)
        texto += (texto.empty() ? "" : ", ") + std::to_string(c);
    return texto;
}

std::string CausaEmPalavras(const FalhaDoBanco &falha, const std::string &tecnico, bool detalhes) {
    std::string texto;
    switch (falha.causa) {
    case CausaDaFalha::DiscoCheio:
        texto = "o disco do banco de dados está cheio; libere espaço e rode o mesmo comando de novo";
        break;
    case CausaDaFalha::BancoSomenteLeitura:
        texto = "o banco de dados está em modo somente leitura; peça ao administrador que o libere para gravação "
                "(gfix -mode read_write) e rode o mesmo comando de novo";
        break;
    case CausaDaFalha::ArquivoSomenteLeitura:
        texto = "o arquivo do banco de dados não pode ser gravado (sem permissão de escrita); peça ao administrador "
                "a permissão e rode o mesmo comando de novo";
        break;
    case CausaDaFalha::Conflito:
    case CausaDaFalha::ChaveRepetida:
        texto = "outro programa gravou ou alterou estes colaboradores ao mesmo tempo; rode o mesmo comando de novo "
                "(os já gravados são mantidos)";
        break;
    case CausaDaFalha::EsperaEsgotada: {
        const std::string quem = ProgramasComTransacao();
        texto = "outro programa" + (quem.empty() ? std::string() : " (" + quem + ")") +
                " mantém bloqueados dados destes colaboradores e a espera de " + std::to_string(EsperaPorBloqueio()) +
                " s (FOLHA_LOCK_TIMEOUT) acabou; rode o mesmo comando de novo quando ele terminar";
        break;
    }
    case CausaDaFalha::ConexaoPerdida:
        texto = "a conexão com o banco de dados caiu; veja se o servidor está no ar e rode o mesmo comando de novo";
        break;
    case CausaDaFalha::Outra:
        texto = PrimeiraLinha(falha.texto);
        break;
    case CausaDaFalha::Nenhuma:
        texto = PrimeiraLinha(tecnico);
        break;
    }
    if (detalhes && !tecnico.empty())
        texto += "\nDetalhes: " + tecnico;
    return texto;
}

void RecusaBancoSomenteLeitura(const std::string &banco, const std::string &nada) {
    if (BancoSomenteLeitura(*ConexaoAtual()))
        throw EDadosInvalidos("O banco de dados " + banco + " está em modo somente leitura; " + nada +
                              ". Peça ao administrador que o "
                              "libere para gravação (gfix -mode read_write).");
    if (!BancoRemoto(banco) && access(banco.c_str(), W_OK) != 0)
        throw EDadosInvalidos("O arquivo " + banco + " não pode ser gravado (sem permissão de escrita); " + nada + ".");
}

} // namespace folha::app
