#pragma once
// The application server's methods the payroll asks for (the method client of the server's proxies).
// A host without a server uses the local implementation, which answers from the database itself: the
// keys come from the Firebird generator of each table, so that two users never get the same key.
#include <functional>
#include <memory>
#include <string>

namespace folha {

class TConexao;
class TDBXCallback;
class TSQLConnectionJOV;

//! The methods of the application server.
class TRHMetodosClient {
public:
    virtual ~TRHMetodosClient() = default;
    //! Reserves the keys of prTotalLanc (at least 1) new rural-producer invoice rows of the company and
    //! answers the first: the rows take it and the keys after it.
    virtual int GetChaveNFPRODRURAL(int prEmpresa, int prTotalLanc) = 0;
    //! A new number for a SEFIP export (prTipo 1: the files of one run share it).
    virtual int GetOrdemExportacaoSefip(int prTipo) = 0;
    //! Downloads the web HR's changes of the companies (codes "1,2"; empty: every company) into the
    //! registration table QRH_ZUBRA_TREGISTRO, in one transaction once the answer is complete; the
    //! server's progress messages reach the callback meanwhile. Answers the number of rows stored, as text.
    //! A client without a web-HR server raises.
    virtual std::string ExecuteBaixarZubraCB(TDBXCallback *prCallback, const std::string &prEmpresas);
};

//! The accounting methods of the application server: keys of new postings (QSUC_EMPRESAS_TLAN). The local
//! one draws them from the table's generator.
class TContabilidadeMetodosClient {
public:
    explicit TContabilidadeMetodosClient(TConexao &prConexao) : FConexao(prConexao) {}
    //! Reserves prQuantidade keys for the company's postings and answers the first; prPilha names the
    //! caller, for the server's log.
    int GetChaveLancamentoContabil(int prCodEmp, int prQuantidade, const std::string &prPilha);

private:
    TConexao &FConexao;
};

//! The posting keys the process has reserved, by company: a key handed out is never handed out again.
namespace TControleChavesTLAN {
void AddChaves(void *prOwner, int prCodEmp, int prPrimeira, int prQuantidade);
//! Whether the key was reserved by this process for the company.
bool Reservada(int prCodEmp, int prChave);
} // namespace TControleChavesTLAN

namespace TDataSnapUtil {

//! Makes the method client a host reaches its application server through (on a connection).
using TFabricaMetodosClient = std::function<std::unique_ptr<TRHMetodosClient>(TConexao &)>;

//! A method client on the connection: the one the host installed, else the local one on the database.
std::unique_ptr<TRHMetodosClient> CriaMetodosClient(TConexao &prConexao);

//! A method client that reaches the web HR through the connection's parameters (its "URL") and stores
//! what it downloads on the database connection.
std::unique_ptr<TRHMetodosClient> CriaMetodosClient(const TSQLConnectionJOV &prServidor, TConexao &prConexao);

//! Installs the host's method client (an empty function brings the local one back).
void SetFabricaMetodosClient(TFabricaMetodosClient prFabrica);

} // namespace TDataSnapUtil
} // namespace folha
