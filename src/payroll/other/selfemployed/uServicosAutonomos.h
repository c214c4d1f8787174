#pragma once
// What the hosts do with self-employed services: register a service, calculate the month's services not
// yet stored, read the stored ones back, edit the items included and excluded for a worker and launched for
// a service. Bad input is EDadosInvalidos with the reason in Portuguese; nothing is written then.
#include "payroll/other/selfemployed/uCalculoServicoAutonomo.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace folha {

struct TNovoServico {
    int CodEmp = 0, CodTer = 0;
    TDateTime DataServ, DataPag;
    Currency Valor;
    std::string Documento;
    Currency PercIss;
    int CodCentro = 0;
};

//! Checks the company and the worker (registered, with a CPF) and the service's figures.
void ConfereNovoServico(const TNovoServico &prServico);
//! Registers the service (in the caller's transaction) and answers its code.
int RegistraServico(const TNovoServico &prServico);
//! The service calculated before it is registered (a simulation): its figures as a registration would give
//! them, and in prScript the statements its store would write, "<getChaveCodServ>" standing for its key.
//! Nothing stays in the database; not in an open transaction (EInternalError).
TServicoCalculado SimulaServico(const TNovoServico &prServico, std::vector<std::string> &prScript);

//! A service of the month: company, worker, service.
struct TChaveServico {
    int CodEmp = 0, CodTer = 0, CodServ = 0;
};
//! The company's services whose date is in the month (of the workers given; all when empty), in the order
//! they are taxed: by date, hour and code.
std::vector<TChaveServico> ServicosDoMes(int prEmp, int prRef, const std::vector<int> &prTerceiros);

//! A month's run: each service not yet stored (every one with prRecalcular) calculated and stored, in
//! transactions of prServicosPorTransacao services each; a service that cannot be calculated or stored is
//! undone alone, reported with its reason, and the run goes on. A stored service is whole (record, items,
//! control row, postings, tax books) or absent; the expenses and write-offs of a batch's services go to the
//! financial module after the commit that stored them. Each service sees the services of the person that
//! the run stored before it. In a caller's open transaction nothing is committed: the services stored and
//! their expenses are the caller's. prProgresso is told after each service (done, total).
inline constexpr int kServicosPorTransacao = 50;
struct TFalhaServico {
    TChaveServico Chave;
    std::string Motivo;
};
struct TRunAutonomos {
    std::vector<TServicoCalculado> Calculados;
    std::vector<TFalhaServico> Falhas;
    int JaGravados = 0;
};
TRunAutonomos CalculaServicosDoMes(int prEmp, int prRef, const std::vector<int> &prTerceiros, bool prRecalcular,
                                   const std::function<void(int, int)> &prProgresso = {},
                                   int prServicosPorTransacao = kServicosPorTransacao);

//! The stored calculations of the month's services (as they were stored, of the workers given; all when
//! empty), handed to prVisita one at a time in the order they are taxed; read prPagina services at a time,
//! so that a reading holds a page whatever the month's size.
inline constexpr int kServicosPorPagina = 500;
void PercorreServicosGravados(int prEmp, int prRef, const std::vector<int> &prTerceiros,
                              const std::function<void(const TServicoCalculado &)> &prVisita,
                              int prPagina = kServicosPorPagina);
//! The stored calculations of the month's services, all at once (PercorreServicosGravados holds a page).
std::vector<TServicoCalculado> LeServicosGravados(int prEmp, int prRef, const std::vector<int> &prTerceiros);
//! The keys of the month's stored services, in the order they are taxed.
std::vector<TChaveServico> ChavesServicosGravados(int prEmp, int prRef, const std::vector<int> &prTerceiros);
//! How many of the month's services are stored.
int ContaServicosGravados(int prEmp, int prRef, const std::vector<int> &prTerceiros);

//! The worker's sums of the month over the stored services: INSS by the month of the service date, IR by
//! the month of the payment date.
struct TSomasDoMes {
    int CodTer = 0;
    std::string Nome;
    int Servicos = 0;
    Currency Valor, BaseInss, Inss, BaseIrrf, Irrf, Sest, Senat, Iss, Liquido;
};
//! The sums gathered a service at a time, each worker in the order of his first service.
class TSomasPorPessoa {
public:
    void Soma(const TServicoCalculado &prServico);
    const std::vector<TSomasDoMes> &Somas() const { return FSomas; }

private:
    std::vector<TSomasDoMes> FSomas;
    std::map<int, size_t> FPosicao; //!< a worker's place in FSomas
};

//! The worker exists in the database (with his name, for messages); empty when he does not.
std::string NomeDoTerceiro(int prTer);

//! A row of the worker's include (prIncluir) or exclude list for an item from a date (to an end date, or
//! open: year 0). A row of the same worker, item and start is replaced. The item must exist.
void GravaVerbaTerceiro(int prTer, int prVerba, bool prIncluir, TDateTime prDe, TDateTime prAte,
                        const std::string &prFormula);
//! A row of a worker's include or exclude list as the launch screen lists it.
struct TVerbaTerceiroConsulta {
    bool Incluida = false; //!< of the include list (else of the exclude list)
    int Chave = 0, CodVer = 0;
    std::string Descricao;
    int AnoIni = 0, MesIni = 0, DiaIni = 0, AnoFim = 0, MesFim = 0, DiaFim = 0;
};
//! The worker's include list, then his exclude list, each by item and start; EDadosInvalidos for a worker
//! not registered.
std::vector<TVerbaTerceiroConsulta> ConsultaVerbasTerceiro(int prTer);
//! An item launched for a service (reference and value; the value overrides the item's formula). The
//! service and the item must exist; a stored calculation of the service is not changed until recalculated.
void GravaVerbaServico(int prEmp, int prTer, int prServ, int prVerba, Currency prReferencia, Currency prValor);

} // namespace folha
