#pragma once
// A run of a payroll kind for the host: selects the company's contracts of a month, calculates,
// stores and posts them in batches, split among worker threads (each with its own database
// attachment and calculation object); the batches are written by writer attachments the workers share
// (one per worker unless asked), or by each worker between its calculations.
#include "FolhaGravada.h"

#include "platform/Currency.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace folha::app {

struct PedidoCalculo {
    //! The payroll kind (the normal payroll when not set).
    const TTipoDeFolha *tipo = nullptr;
    int competencia = 0, empresa = 0;
    std::vector<int> colaboradores; //!< empty: every contract of the company
    //! Employees per committed batch: each commit waits for the disk, and 200 per batch writes a
    //! month 10-15 % faster than 50 while a batch stays small in memory.
    int lote = 200;
    bool recalcular = false;        //!< calculate again the employees already stored in the month
    int trabalhadores = 1;          //!< worker threads
    int pagina = 1000;              //!< contracts a worker selects and calculates at a time
    bool detalhes = false;          //!< a failure's messages carry the database's own text and statement
    //! Each worker writes a batch on a second attachment of its own while it calculates the next one
    //! (for a kind whose commit is one script, when no financial module takes the batches' expenses).
    bool gravaEmSegundoPlano = true;
    //! The attachments those batches are written on, shared by the workers (0: one per worker, never more).
    //! Fewer writers than workers measured slower: a writer's commit waits for the disk, and more writers
    //! keep more commits under way (bench_folha_normal, FOLHA_BENCH_GRAVADORES).
    int gravadores = 0;
    //! The month the kind stores the run under, when not the competência (0): what is already stored
    //! is looked for there.
    int competenciaGravada = 0;
    //! Called on each calculation object the run creates, before its selection: the kind's settings of
    //! the run.
    std::function<void(TCalculo &)> prepara;
    //! A kind whose calculation carries running totals from employee to employee (the one-cent rule of
    //! the provision's charges): they are read from a page's object at its end and handed to the next
    //! page's, so that the page size changes nothing. An empty list hands zeros.
    std::function<std::vector<Currency>(TCalculo &)> leAcumulados;
    std::function<void(TCalculo &, const std::vector<Currency> &)> defineAcumulados;
    //! With running totals that move: they start again at zero every this many contracts of the run (in
    //! code order) and each worker takes whole blocks, so that the lines are the same whatever the
    //! number of workers. 0: the run is not cut in blocks.
    int blocoAcumulados = 0;
    //! Set when the run is one transaction with something of its own (the termination's registration
    //! with its month): called on the worker's attachment at the start of a transaction that then holds
    //! every batch of the run, which commits only when every employee asked for is stored without an
    //! error entry; otherwise (a failure, a kill) nothing of the run stays, this included. One worker,
    //! writing its batches on that attachment.
    std::function<void()> naTransacaoDoCalculo;
    int MesGravado() const { return competenciaGravada ? competenciaGravada : competencia; }
};

//! How far a run is, read by the host's progress line while the workers run.
struct ProgressoCalculo {
    std::atomic<int> selecionados{0}; //!< contracts to calculate (the candidates, corrected page by page)
    std::atomic<int> feitos{0};       //!< of those, calculated or kept
    //! Set by the host to stop the run as a signal does: each worker writes its open batch and stops.
    std::atomic<bool> parar{false};
};

struct ResultadoCalculo {
    std::vector<int> calculados; //!< employees calculated and stored by this run, in code order
    std::vector<int> mantidos;   //!< employees already stored, left untouched (no recalculation asked)
    std::vector<int> sem_valores; //!< employees calculated with no item of value: nothing stored, no error
    //! Employees refused by this run (an error entry): nothing of theirs stored by it; what was stored for
    //! them before the run, if anything, is left as it was and not counted as calculated.
    std::vector<int> recusados;
    std::vector<InconsistenciaHost> inconsistencias;
    //! What the batches this run committed add up to (the summary of the run; read back from the stored
    //! payslips for a kind that does not keep its batches' totals).
    TotaisFolha totais;
    int erros = 0; //!< error entries: an employee with one is not stored
    double segundos = 0;
    int sinal = 0; //!< the signal (SIGINT, SIGTERM) that stopped the run after its open batch; 0: none
};

//! Ctrl-C and SIGTERM during a run: from construction the signals wait (blocked) instead of killing
//! the process; `Atende` then installs our own handler, which replaces the one the database library
//! installs on its first attachment (that one shuts the engine down under the run's feet), and lets
//! them in. A signal only marks the run: each worker writes its open batch and stops.
class InterrupcaoDoCalculo {
public:
    InterrupcaoDoCalculo();
    ~InterrupcaoDoCalculo();
    InterrupcaoDoCalculo(const InterrupcaoDoCalculo &) = delete;
    InterrupcaoDoCalculo &operator=(const InterrupcaoDoCalculo &) = delete;
    //! Call once the database is open.
    void Atende();
    //! The signal received, or 0.
    static int Sinal();
};

//! The codes (in order) as a selection of contracts, written by CondicaoDosCodigos: consecutive codes as
//! "BDCODCOL between A and B", scattered ones as tests within the range of the first and last, so that
//! every data set of a page finds its rows by that range.
std::string CondicaoColaboradores(const std::vector<int> &codigos);

//! The codes (in order) in pages of at most `prMaximo`, each short enough for the contract selection's
//! condition text (a long run of scattered codes does not fit in one).
std::vector<std::vector<int>> PaginasDeColaboradores(const std::vector<int> &codigos, size_t prMaximo);

//! Runs the payroll on the database `banco` (each worker opens its own attachment to it).
ResultadoCalculo CalculaFolha(const PedidoCalculo &pedido, const std::string &banco, ProgressoCalculo &progresso);

//! Runs `calcula`; with `mostra`, a line on the error output tells its progress meanwhile
//! ("  120/5000 colaboradores  850/s  faltam 6 s") and is erased when it ends.
ResultadoCalculo ComProgresso(bool mostra, const std::function<ResultadoCalculo(ProgressoCalculo &)> &calcula);

} // namespace folha::app
