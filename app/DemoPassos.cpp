#include "DemoPassos.h"

#include "platform/Exceptions.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <fstream>
#include <sstream>

namespace folha::app {

void AplicaPassoDaDemo(const std::string &prArquivo) {
    const std::string caminho = PastaDoProjeto("db/demo/passos") + "/" + prArquivo;
    std::ifstream in(caminho);
    if (!in)
        throw EDadosInvalidos("O arquivo da demonstração " + caminho + " não pôde ser lido");
    std::stringstream texto;
    texto << in.rdbuf();
    TConexao &con = *ConexaoAtual();
    con.ExecuteScript(texto.str(), prArquivo);
    con.Commit();
}

} // namespace folha::app
