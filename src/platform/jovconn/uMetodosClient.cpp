#include "platform/jovconn/uMetodosClient.h"

#include "platform/Exceptions.h"
#include "platform/jovconn/uConexao.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace folha {

namespace {

//! The server's answers taken from the database of the connection.
class TRHMetodosLocal final : public TRHMetodosClient {
public:
    explicit TRHMetodosLocal(TConexao &prConexao) : con_(prConexao) {}

    int GetChaveNFPRODRURAL(int prEmpresa, int prTotalLanc) override {
        if (prTotalLanc < 1)
            throw EDadosInvalidos("Quantidade de chaves inválida: " + std::to_string(prTotalLanc) + " (empresa " +
                                  std::to_string(prEmpresa) + ")");
        // The generator moves past the whole block at once: the last key of the block comes back.
        const int64_t ultima = con_.GenId("GEN_QRHF_EMP_TNFPRODRURAL", prTotalLanc);
        return static_cast<int>(ultima - prTotalLanc + 1);
    }

    int GetOrdemExportacaoSefip(int prTipo) override {
        if (prTipo != 1)
            throw EDadosInvalidos("Tipo de numeração da exportação SEFIP inválido: " + std::to_string(prTipo));
        return static_cast<int>(con_.GenId("GEN_QRH_ARQ_EXP_SEFIP_ORDEM"));
    }

private:
    TConexao &con_;
};

std::mutex &Trava() {
    static std::mutex m;
    return m;
}

TDataSnapUtil::TFabricaMetodosClient &Fabrica() {
    static TDataSnapUtil::TFabricaMetodosClient f;
    return f;
}

} // namespace

namespace TDataSnapUtil {

std::unique_ptr<TRHMetodosClient> CriaMetodosClient(TConexao &prConexao) {
    TFabricaMetodosClient f;
    {
        const std::lock_guard<std::mutex> g(Trava());
        f = Fabrica();
    }
    if (f)
        return f(prConexao);
    return std::make_unique<TRHMetodosLocal>(prConexao);
}

void SetFabricaMetodosClient(TFabricaMetodosClient prFabrica) {
    const std::lock_guard<std::mutex> g(Trava());
    Fabrica() = std::move(prFabrica);
}

} // namespace TDataSnapUtil
int TContabilidadeMetodosClient::GetChaveLancamentoContabil(int prCodEmp, int prQuantidade, const std::string &) {
    (void)prCodEmp; // one generator numbers the postings of every company
    const int64_t ultima = FConexao.GenId("GEN_QSUC_EMPRESAS_TLAN", prQuantidade < 1 ? 1 : prQuantidade);
    return int(ultima - (prQuantidade < 1 ? 1 : prQuantidade) + 1);
}

namespace TControleChavesTLAN {

namespace {
std::mutex mutexChaves;
std::set<std::pair<int, int>> chaves;
} // namespace

void AddChaves(void *, int prCodEmp, int prPrimeira, int prQuantidade) {
    const std::lock_guard<std::mutex> trava(mutexChaves);
    for (int i = 0; i < prQuantidade; ++i)
        chaves.insert({prCodEmp, prPrimeira + i});
}

bool Reservada(int prCodEmp, int prChave) {
    const std::lock_guard<std::mutex> trava(mutexChaves);
    return chaves.count({prCodEmp, prChave}) > 0;
}

} // namespace TControleChavesTLAN

} // namespace folha
