#include "CalculoFolha.h"
#include "FalhaDoLote.h"

#include "engine/uCalculo.h"
#include "foundation/uCadastros.h"
#include "payroll/uReservaGravacao.h"
#include "payroll/uTiposDeFolha.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <thread>

namespace folha::app {

std::string CondicaoColaboradores(const std::vector<int> &codigos) { return CondicaoDosCodigos(codigos, "BDCODCOL"); }

std::vector<std::vector<int>> PaginasDeColaboradores(const std::vector<int> &codigos, size_t prMaximo) {
    // The contract selection takes its conditions as text of at most 2,000 characters, and writes the
    // table's alias (up to 8 characters) before each column it names.
    const auto cabe = [](const std::string &texto) {
        size_t colunas = 0;
        for (size_t i = texto.find("BDCODCOL"); i != std::string::npos; i = texto.find("BDCODCOL", i + 8))
            ++colunas;
        return texto.size() + 8 * colunas <= 2000;
    };
    std::vector<std::vector<int>> paginas;
    for (size_t ini = 0; ini < codigos.size();) {
        const auto parte = [&](size_t fim) {
            return std::vector<int>(codigos.begin() + std::ptrdiff_t(ini), codigos.begin() + std::ptrdiff_t(fim));
        };
        // The longest page that fits: one code always does; the condition grows with the codes but not
        // strictly (three codes in a row become a range), so every end taken is checked.
        size_t cabeAte = ini + 1, maior = std::min(codigos.size(), ini + std::max<size_t>(prMaximo, 1));
        while (cabeAte < maior) {
            const size_t meio = cabeAte + (maior - cabeAte + 1) / 2;
            if (cabe(CondicaoColaboradores(parte(meio))))
                cabeAte = meio;
            else
                maior = meio - 1;
        }
        paginas.push_back(parte(cabeAte));
        ini = cabeAte;
    }
    return paginas;
}

namespace calculo_folha {

std::atomic<int> sinalRecebido{0};
static_assert(std::atomic<int>::is_always_lock_free, "stored from a signal handler");

extern "C" void MarcaSinal(int sinal) { sinalRecebido.store(sinal); }

sigset_t SinaisDeParada() {
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    return sinais;
}

//! SIGINT and SIGTERM go to the handler from now on, and are let in.
void TrataSinaisDeParada(void (*prTratador)(int)) {
    struct sigaction acao {};
    acao.sa_handler = prTratador;
    acao.sa_flags = SA_RESTART;
    sigemptyset(&acao.sa_mask);
    sigaction(SIGINT, &acao, nullptr);
    sigaction(SIGTERM, &acao, nullptr);
    const sigset_t sinais = SinaisDeParada();
    pthread_sigmask(SIG_UNBLOCK, &sinais, nullptr);
}

std::string TextoDoCodigo(int n) { return std::to_string(n); }

//! Whether the run stops after its open batch: a signal came, or the host asked.
bool Para(const ProgressoCalculo &progresso) { return progresso.parar || InterrupcaoDoCalculo::Sinal(); }

//! The selection of one worker's share. Without a list of employees the share is every contract of
//! the company between its first and last code, so a range selects it whatever its size (the contract
//! selection takes its conditions as text of at most 2,000 characters); a list given by the user is
//! named as it stands.
std::string CondicaoDaParte(const PedidoCalculo &pedido, const std::vector<int> &codigos) {
    if (!pedido.colaboradores.empty() || codigos.empty())
        return CondicaoColaboradores(codigos);
    return "BDCODCOL between " + TextoDoCodigo(codigos.front()) + " and " + TextoDoCodigo(codigos.back());
}

//! The number after "Colaborador: " in an entry's category, or 0.
int ColaboradorDaCategoria(const TInconsistencia &item) {
    for (const std::string &c : item.Categoria)
        if (c.rfind("Colaborador: ", 0) == 0)
            try {
                return std::stoi(c.substr(13));
            } catch (const std::exception &) {
            }
    return 0;
}

//! The pay item an entry names ("Verba: 17-INSS", "Verba 17:"), or 0.
int VerbaDoTexto(const std::string &texto) {
    static const std::regex verba("[Vv]erba:? ([0-9]{1,9})");
    std::smatch m;
    return std::regex_search(texto, m, verba) ? std::stoi(m[1].str()) : 0;
}

//! What one worker did.
struct ParteDoCalculo {
    std::vector<int> executados, mantidos;
    std::vector<InconsistenciaHost> inconsistencias;
    TotaisFolha totais;       //!< of the committed batches
    bool totaisDoLote = true; //!< the kind keeps its batches' totals (else they are read back)
    int erros = 0;
    std::set<int> com_erro; //!< employees with an error entry
};

//! Stored rows of a kind's month: (employee, convocation), or (employee, 0) for a kind of one row each.
using LinhasGravadas = std::set<std::pair<int, int>>;

//! The claim a batch's transaction takes on its employees before it writes their rows, when the run does
//! not recalculate: `reserva(true)` claims them (waiting while another run's batch holds them) and
//! `reserva(false)` releases them just before the commit; `outroGravou`, asked once they are claimed,
//! tells whether another run stored some of their rows since this run selected them; `linhas`, asked
//! once the rows are written, gives the rows of them now stored. All act on the attachment current on
//! the thread that asks.
struct ReservaDoLote {
    std::function<void(bool)> reserva;
    std::function<bool()> outroGravou;
    std::function<LinhasGravadas()> linhas;
};

//! How a batch's writing ended: `erro` empty once it is committed, else the error and its cause;
//! `outroGravou` when nothing was written because another run stored some of its employees first.
struct FimDoLote {
    std::string erro;
    FalhaDoBanco falha;
    bool outroGravou = false;
    LinhasGravadas linhas; //!< of the batch's employees, once committed under its claim
};

//! The attachments the run's batches are written on, shared by the workers, each on a thread of its own
//! taking the batches in the order they are handed over.
class GravadoresDoCalculo {
public:
    GravadoresDoCalculo(const std::string &prBanco, int prGravadores);
    //! Writes what was handed over, then closes the attachments.
    ~GravadoresDoCalculo();
    GravadoresDoCalculo(const GravadoresDoCalculo &) = delete;
    GravadoresDoCalculo &operator=(const GravadoresDoCalculo &) = delete;
    //! Queues a batch's script, under the batch's claim when it has one; the future tells how it ended.
    std::future<FimDoLote> Grava(TListaScript prScript, std::optional<ReservaDoLote> prReserva);

private:
    struct LoteNaFila {
        TListaScript script;
        std::optional<ReservaDoLote> reserva;
        std::promise<FimDoLote> fim;
    };
    void Escreve(TConexao &prConexao);

    std::vector<std::unique_ptr<TConexao>> conexoes_; // outlive the threads (declared first, freed last)
    std::mutex m_;
    std::condition_variable temLote_;
    std::deque<LoteNaFila> fila_;
    bool fechada_ = false;
    std::vector<std::thread> threads_;
};

//! A worker's batches in the writers' hands while it calculates the next one: one batch at a time, so
//! that a worker's batches are committed in its order.
class GravadorDeLotes {
public:
    explicit GravadorDeLotes(GravadoresDoCalculo &prGravadores) : gravadores_(prGravadores) {}
    ~GravadorDeLotes();
    GravadorDeLotes(const GravadorDeLotes &) = delete;
    GravadorDeLotes &operator=(const GravadorDeLotes &) = delete;
    //! Hands the script over (the batch before must have been waited for), under the batch's claim when
    //! it has one.
    void Grava(TListaScript prScript, std::optional<ReservaDoLote> prReserva) {
        fim_ = gravadores_.Grava(std::move(prScript), std::move(prReserva));
    }
    using Fim = FimDoLote;
    //! Waits for the batch being written.
    Fim Espera() { return fim_.get(); }

private:
    GravadoresDoCalculo &gravadores_;
    std::future<Fim> fim_;
};

//! Notes the entries added to the list from `desde` on, as about `colaborador` unless they say otherwise.
void Anota(const TInconsistencias_JOV &lista, int desde, int colaborador, ParteDoCalculo &parte) {
    for (int i = desde; i < lista.Count(); ++i) {
        const TInconsistencia &item = lista.GetItem(i);
        const int col = ColaboradorDaCategoria(item);
        std::string texto = item.Texto;
        if (item.Tipo != TTipoInconsistencia::tiErro) {
            texto = std::string(TInconsistencias_JOV::NomeTipo(item.Tipo)) + ": " + texto;
        } else {
            ++parte.erros;
            parte.com_erro.insert(col ? col : colaborador);
        }
        parte.inconsistencias.push_back({col ? col : colaborador, VerbaDoTexto(item.Texto), texto});
    }
}

//! The kind of the request.
const TTipoDeFolha &Tipo(const PedidoCalculo &pedido) { return pedido.tipo ? *pedido.tipo : *TipoDeFolha("normal"); }

//! The month's stored employees of the company between two codes.
std::set<int> Gravados(const PedidoCalculo &pedido, int de = 0, int ate = std::numeric_limits<int>::max()) {
    return Tipo(pedido).Gravados(pedido.empresa, pedido.MesGravado(), de, ate);
}

//! Of the employees given (in order), those whose payroll of the month is stored now (`porInteiro`:
//! with nothing of the month left to store).
std::set<int> GravadosDe(const PedidoCalculo &pedido, const std::vector<int> &codigos, bool porInteiro = false) {
    std::set<int> gravados;
    if (codigos.empty())
        return gravados;
    const int de = codigos.front(), ate = codigos.back();
    for (int c : porInteiro ? Tipo(pedido).GravadosPorInteiro(pedido.empresa, pedido.MesGravado(), de, ate)
                            : Gravados(pedido, de, ate))
        if (std::binary_search(codigos.begin(), codigos.end(), c))
            gravados.insert(c);
    return gravados;
}

//! Whether some employee stored now was not stored when the page was selected.
bool GuardadosPorOutro(const std::set<int> &agora, const std::set<int> &antes) {
    return std::any_of(agora.begin(), agora.end(), [&](int c) { return !antes.count(c); });
}

//! The stored rows of the kind's month of the employees given.
LinhasGravadas LinhasDe(const PedidoCalculo &pedido, const std::vector<int> &codigos) {
    LinhasGravadas linhas;
    if (codigos.empty())
        return linhas;
    const std::set<int> de(codigos.begin(), codigos.end());
    for (const auto &l : Tipo(pedido).LinhasGravadas(pedido.empresa, pedido.MesGravado(), *de.begin(), *de.rbegin()))
        if (de.count(l.first))
            linhas.insert(l);
    return linhas;
}

//! Whether some row stored now is none that the run knew of (stored when it selected the employees, or
//! by itself since).
bool LinhaDeOutro(const LinhasGravadas &agora, const LinhasGravadas &conhecidas) {
    return std::any_of(agora.begin(), agora.end(), [&](const auto &l) { return !conhecidas.count(l); });
}

GravadorDeLotes::~GravadorDeLotes() {
    if (fim_.valid())
        fim_.wait();
}

namespace {

//! A batch's script written on the writer's attachment (current on its thread), in one transaction with the
//! batch's claim when it has one.
FimDoLote EscreveLote(TConexao &conexao, TListaScript script, std::optional<ReservaDoLote> reserva) {
    // The batch's rows are freed here, on the writer's thread, not by the calculating thread when
    // it takes the result.
    const TListaScript lote = std::move(script);
    EsqueceFalhaDoBanco();
    FimDoLote fim;
    try {
        if (!reserva) {
            fim.erro = TDAOFactory::Executa_Script(lote);
        } else {
            // The claim, the look for what another run stored and the rows in one transaction: a
            // second run's batch on the same employees waits at its claim until this one commits,
            // then finds them stored and writes nothing over them.
            conexao.StartTransaction();
            try {
                reserva->reserva(true);
                if (reserva->outroGravou()) {
                    fim.outroGravou = true;
                    conexao.Rollback();
                } else {
                    fim.erro = TDAOFactory::Executa_Script(lote);
                    if (fim.erro.empty()) {
                        fim.linhas = reserva->linhas();
                        reserva->reserva(false);
                        conexao.Commit();
                    } else {
                        conexao.Rollback();
                    }
                }
            } catch (...) {
                if (conexao.InTransaction())
                    try {
                        conexao.Rollback();
                    } catch (...) {
                        // The batch's own failure is the one to tell.
                    }
                throw;
            }
        }
    } catch (const std::exception &e) {
        fim.erro = e.what();
    }
    if (!fim.erro.empty())
        fim.falha = PrimeiraFalhaDoBanco();
    return fim;
}

} // namespace

GravadoresDoCalculo::GravadoresDoCalculo(const std::string &banco, int gravadores) {
    for (int k = 0; k < gravadores; ++k)
        conexoes_.push_back(AbrirBancoDeDados(banco));
    for (const std::unique_ptr<TConexao> &c : conexoes_)
        threads_.emplace_back([this, conexao = c.get()] { Escreve(*conexao); });
}

GravadoresDoCalculo::~GravadoresDoCalculo() {
    {
        std::lock_guard<std::mutex> trava(m_);
        fechada_ = true;
    }
    temLote_.notify_all();
    for (std::thread &t : threads_)
        t.join();
}

std::future<FimDoLote> GravadoresDoCalculo::Grava(TListaScript script, std::optional<ReservaDoLote> reserva) {
    LoteNaFila l{std::move(script), std::move(reserva), {}};
    std::future<FimDoLote> fim = l.fim.get_future();
    {
        std::lock_guard<std::mutex> trava(m_);
        fila_.push_back(std::move(l));
    }
    temLote_.notify_one();
    return fim;
}

void GravadoresDoCalculo::Escreve(TConexao &conexao) {
    SetConexaoAtual(&conexao);
    for (;;) {
        LoteNaFila l;
        {
            std::unique_lock<std::mutex> trava(m_);
            temLote_.wait(trava, [&] { return !fila_.empty() || fechada_; });
            if (fila_.empty())
                break;
            l = std::move(fila_.front());
            fila_.pop_front();
        }
        try {
            l.fim.set_value(EscreveLote(conexao, std::move(l.script), std::move(l.reserva)));
        } catch (...) {
            l.fim.set_exception(std::current_exception());
        }
    }
    SetConexaoAtual(nullptr);
}

//! How many times the employees of a batch are calculated again after another program stored some of
//! them while this run calculated the batch.
constexpr int MaxRepeticoes = 3;

//! One worker's run over its share, a page at a time. A batch handed to the writer is received when the
//! next one is handed over, or at the end: the last batch of a page is written while the next page is
//! selected and its first batch calculated. Employees of a batch into which another program wrote
//! meanwhile are calculated again after the page that received it.
class TrabalhoDoCalculo {
public:
    TrabalhoDoCalculo(const PedidoCalculo &prPedido, ProgressoCalculo &prProgresso, ParteDoCalculo &prParte,
                      GravadorDeLotes *prGravador)
        : pedido_(prPedido), tipo_(Tipo(prPedido)), progresso_(prProgresso), parte_(prParte), gravador_(prGravador) {}

    //! One page of codes: its own calculation object (the contracts and their context are loaded for
    //! the page only), batches committed as they fill and the last one at the page's end. A page
    //! calculated again (`prRepeticao`) names its employees: the share's range would take in others.
    //! The kind's running totals, if it keeps any, go on from the page before; they start again at
    //! zero at each code of `prIniciosDeBloco` (in order).
    void CalculaPagina(const std::vector<int> &prCodigos, const std::vector<int> &prIniciosDeBloco,
                       int prRepeticao = 0);
    //! Calculates again the employees whose batches asked for it so far.
    void Repete();
    //! Waits for the batch still being written, and calculates again what it asks.
    void Encerra();

private:
    //! A batch in the writer's hands, counted once it is committed.
    struct LoteNoGravador {
        std::vector<int> lote;
        std::set<int> gravadosAntes; //!< of its employees, those stored when their page was selected
        int repeticao = 0;
        TotaisFolha totais;
        size_t entradasDe = 0, entradasAte = 0; //!< what its employees added to the report
        int erros = 0;
    };

    bool NaoGravado(const LoteNoGravador &prLote, FalhaDoBanco prFalha, const std::string &prTecnico, size_t prOnde,
                    bool prOutroGravou = false);
    void Recebe();
    void Grava(TCalculo &prCalculo, const std::set<int> &prGravados, int prRepeticao);

    const PedidoCalculo &pedido_;
    const TTipoDeFolha &tipo_;
    ProgressoCalculo &progresso_;
    ParteDoCalculo &parte_;
    GravadorDeLotes *gravador_;
    TInconsistencias_JOV lista_;
    std::vector<Currency> acumulados_; // the kind's running totals, from page to page
    std::vector<int> lote_;            // employees of the open batch
    // What the open batch's employees added to the report, taken back when they are calculated again.
    size_t entradasAntes_ = 0;
    int errosAntes_ = 0;
    std::optional<LoteNoGravador> noGravador_;
    std::map<int, std::vector<int>> repetir_; // employees to calculate again, by the round that will do it
    // The rows of the pages' employees stored when their page was selected, and those this run stored
    // since: a row of them stored now and not here was stored by another run.
    LinhasGravadas conhecidas_;
};

//! A batch not written: when another run stored some of its employees after this one selected them,
//! theirs is kept and the others are calculated again (what they added to the report is taken back);
//! otherwise the cause is told once, with them, at `onde` in the report. Answers whether it is calculated
//! again.
bool TrabalhoDoCalculo::NaoGravado(const LoteNoGravador &l, FalhaDoBanco falha, const std::string &tecnico, size_t onde,
                                   bool prOutroGravou) {
    const bool outroGravou =
        !l.lote.empty() && (prOutroGravou || GuardadosPorOutro(GravadosDe(pedido_, l.lote), l.gravadosAntes));
    // A key another transaction inserted and did not commit while this one waited: it is held.
    if (falha.causa == CausaDaFalha::ChaveRepetida && !outroGravou)
        falha.causa = CausaDaFalha::EsperaEsgotada;
    if (l.repeticao < MaxRepeticoes && !l.lote.empty() && (outroGravou || falha.causa == CausaDaFalha::Conflito)) {
        std::vector<int> &repetir = repetir_[l.repeticao + 1];
        repetir.insert(repetir.end(), l.lote.begin(), l.lote.end());
        parte_.inconsistencias.erase(parte_.inconsistencias.begin() + std::ptrdiff_t(l.entradasDe),
                                     parte_.inconsistencias.begin() + std::ptrdiff_t(l.entradasAte));
        parte_.erros -= l.erros;
        for (int col : l.lote)
            parte_.com_erro.erase(col);
        return true;
    }
    parte_.inconsistencias.insert(parte_.inconsistencias.begin() + std::ptrdiff_t(onde),
                                  {0, 0,
                                   "Lote não gravado (colaboradores " + NomeiaColaboradores(l.lote) +
                                       "): " + CausaEmPalavras(falha, tecnico, pedido_.detalhes)});
    parte_.com_erro.insert(l.lote.begin(), l.lote.end());
    parte_.erros += static_cast<int>(l.lote.size());
    return false;
}

void TrabalhoDoCalculo::Recebe() {
    if (!noGravador_)
        return;
    LoteNoGravador l = std::move(*noGravador_);
    noGravador_.reset();
    const GravadorDeLotes::Fim fim = gravador_->Espera();
    if (fim.erro.empty() && !fim.outroGravou) {
        conhecidas_.insert(fim.linhas.begin(), fim.linhas.end());
        parte_.totais.Soma(l.totais);
        parte_.executados.insert(parte_.executados.end(), l.lote.begin(), l.lote.end());
    } else if (NaoGravado(l, fim.falha, fim.erro, entradasAntes_, fim.outroGravou)) {
        // The open batch's entries came after the ones taken back.
        entradasAntes_ -= l.entradasAte - l.entradasDe;
        errosAntes_ -= l.erros;
    } else {
        // Told before the open batch's entries, so that they stay its own if it is calculated again.
        entradasAntes_ += 1;
        errosAntes_ += static_cast<int>(l.lote.size());
    }
}

//! Claims (or, at the end of the batch's transaction, releases) a batch's employees for the kind and
//! month, in the transaction open on the current attachment.
void ReservaColaboradores(const PedidoCalculo &pedido, const std::vector<int> &lote, bool prReserva) {
    ReservaColaboradoresDoMes(Tipo(pedido).Nome(), pedido.empresa, pedido.MesGravado(), lote, prReserva);
}

void TrabalhoDoCalculo::Grava(TCalculo &calculo, const std::set<int> &gravados, int repeticao) {
    // The open batch as it stands, with what its employees added to the report so far.
    const auto doLote = [&](const TotaisFolha &totais) {
        LoteNoGravador l;
        l.lote = lote_;
        l.repeticao = repeticao;
        l.totais = totais;
        l.entradasDe = entradasAntes_;
        l.entradasAte = parte_.inconsistencias.size();
        l.erros = parte_.erros - errosAntes_;
        for (int col : lote_)
            if (gravados.count(col))
                l.gravadosAntes.insert(col);
        return l;
    };
    // A batch of no employee (a page ending on a full batch) writes nothing as a rule: the batch in the
    // writer's hands is then waited for only if it does.
    if (!lote_.empty())
        Recebe();
    const int desde = lista_.Count();
    // Without a recalculation, what another run stored since the page was selected is kept: a kind whose
    // storage replaces the employee's rows (the provisions, the 13th salary and its advance, the
    // complementary payrolls) would write over it and both runs would claim the employee. The batch's transaction first
    // claims its employees for the kind and month (a second run's claim waits until the first commits), then looks for
    // what another stored; when some is, the batch is calculated again and its employees found stored are kept. A batch
    // handed to the writer is claimed and looked at the same way, in the writer's transaction.
    const bool confere = !gravador_ && !pedido_.recalcular && !lote_.empty();
    EsqueceFalhaDoBanco();
    if (confere) {
        const auto naoGrava = [&](const FalhaDoBanco &falha, const std::string &tecnico, bool outroGravou) {
            TDAOFactory::ExecutaScriptTrans_Rollback();
            calculo.RollbackCalculo();
            calculo.PrepareGravacao();
            Anota(lista_, desde, 0, parte_);
            NaoGravado(doLote({}), falha, tecnico, parte_.inconsistencias.size(), outroGravou);
            EsqueceFalhaDoBanco();
            lote_.clear();
            entradasAntes_ = parte_.inconsistencias.size();
            errosAntes_ = parte_.erros;
        };
        TDAOFactory::ExecutaScriptTrans_StartTransaction();
        try {
            ReservaColaboradores(pedido_, lote_, true);
            // Of a kind paying several rows per employee (a convocation each), his other rows may be this
            // run's own, of an earlier batch: those are known.
            if (LinhaDeOutro(LinhasDe(pedido_, lote_), conhecidas_)) {
                naoGrava(FalhaDoBanco{}, "", true);
                return;
            }
        } catch (const std::exception &e) {
            naoGrava(PrimeiraFalhaDoBanco(), e.what(), false);
            return;
        }
    }
    TListaScript script;
    try {
        // Taken before the commit, which empties the write sets; counted once the commit holds.
        TotaisFolha totais;
        parte_.totaisDoLote = tipo_.TotaisDoLote(calculo, totais);
        if (gravador_) {
            // The commit builds the batch's script here; the writer runs it while the next batch is
            // calculated.
            struct Adia {
                explicit Adia(TListaScript &s) { TDAOFactory::AdiaScripts(&s); }
                ~Adia() { TDAOFactory::AdiaScripts(nullptr); }
            } adia(script);
            GravaLoteCalculo(calculo);
        } else {
            GravaLoteCalculo(calculo);
            if (confere) {
                const LinhasGravadas proprias = LinhasDe(pedido_, lote_);
                conhecidas_.insert(proprias.begin(), proprias.end());
                ReservaColaboradores(pedido_, lote_, false);
                TDAOFactory::ExecutaScriptTrans_Commit();
            }
            parte_.totais.Soma(totais);
            parte_.executados.insert(parte_.executados.end(), lote_.begin(), lote_.end());
        }
        Anota(lista_, desde, 0, parte_);
        if (gravador_ && script.Count() > 0) {
            Recebe();
            noGravador_ = doLote(totais);
            // Without a recalculation the writer claims the batch's employees in its own transaction, as
            // a batch written here does: the claim and the look for what another run stored go with the
            // rows, on the writer's thread, so the next batch's calculation does not wait for them.
            std::optional<ReservaDoLote> reserva;
            if (!pedido_.recalcular) {
                const PedidoCalculo &pedido = pedido_;
                const std::set<int> colaboradores(lote_.begin(), lote_.end());
                LinhasGravadas conhecidas;
                for (const auto &linha : conhecidas_)
                    if (colaboradores.count(linha.first))
                        conhecidas.insert(linha);
                reserva = ReservaDoLote{
                    [&pedido, lote = lote_](bool prReserva) { ReservaColaboradores(pedido, lote, prReserva); },
                    [&pedido, lote = lote_, conhecidas = std::move(conhecidas)] {
                        return LinhaDeOutro(LinhasDe(pedido, lote), conhecidas);
                    },
                    [&pedido, lote = lote_] { return LinhasDe(pedido, lote); }};
            }
            gravador_->Grava(std::move(script), std::move(reserva));
        } else if (gravador_) {
            // Nothing to write. The calculation passes over an employee whose month is stored: when another
            // run stored it since the page was selected, the batch is calculated again so that he is
            // told as kept, not as calculated by this run.
            if (!pedido_.recalcular && !lote_.empty() && LinhaDeOutro(LinhasDe(pedido_, lote_), conhecidas_))
                NaoGravado(doLote({}), FalhaDoBanco{}, "", parte_.inconsistencias.size(), true);
            else
                parte_.executados.insert(parte_.executados.end(), lote_.begin(), lote_.end());
        }
    } catch (const std::exception &e) {
        FalhaDoBanco falha = PrimeiraFalhaDoBanco();
        TDAOFactory::ExecutaScriptTrans_Rollback();
        calculo.RollbackCalculo();
        calculo.PrepareGravacao();
        Anota(lista_, desde, 0, parte_);
        NaoGravado(doLote({}), falha, e.what(), parte_.inconsistencias.size());
    }
    EsqueceFalhaDoBanco();
    lote_.clear();
    entradasAntes_ = parte_.inconsistencias.size();
    errosAntes_ = parte_.erros;
}

void TrabalhoDoCalculo::CalculaPagina(const std::vector<int> &codigos, const std::vector<int> &iniciosDeBloco,
                                      int repeticao) {
    TComponent owner(nullptr);
    std::unique_ptr<TCalculo> calculo(tipo_.CriaCalculo(&owner));
    if (!calculo)
        throw EDadosInvalidos("O cálculo d" + std::string(tipo_.Feminino() ? "a " : "o ") + tipo_.Descricao() +
                              " ainda não pode ser feito por este comando.");
    calculo->SetInconsistencia(&lista_);
    calculo->pGravaCalculo(true);
    if (pedido_.prepara)
        pedido_.prepara(*calculo);
    TParCalculo filtro;
    filtro.wRecalcula = pedido_.recalcular;
    calculo->Select_Calc(&owner, pedido_.competencia, "BDCODEMP = " + TextoDoCodigo(pedido_.empresa),
                         repeticao ? CondicaoColaboradores(codigos) : CondicaoDaParte(pedido_, codigos), nullptr,
                         filtro, TDateTime(), TDateTime());
    if (pedido_.defineAcumulados)
        pedido_.defineAcumulados(*calculo, acumulados_);
    size_t proximoBloco = 0;
    // The rows known to this run are read before the employees to pass over: a row another run commits
    // in between then either makes its employee one to pass over or is unknown here, so that a batch
    // of his is calculated again and he is told as kept. Read the other way round, a row committed
    // between the two reads was taken as known and its employee, passed over by his calculation, was
    // told as calculated by both runs.
    if (!pedido_.recalcular) {
        const LinhasGravadas linhas = LinhasDe(pedido_, codigos);
        conhecidas_.insert(linhas.begin(), linhas.end());
    }
    // Read after the selection, which passes over the employees it finds stored: none of those is
    // counted as calculated by this run.
    const std::set<int> gravados = GravadosDe(pedido_, codigos);
    // Passed over unless recalculated: for a kind paying several rows per employee, only those stored whole
    // (a run stopped between two convocations of a worker leaves the rest to the next run).
    const std::set<int> inteiros = GravadosDe(pedido_, codigos, true);
    // The total counted the page's candidates; the selection may leave some out.
    progresso_.selecionados += calculo->RecordCount() - static_cast<int>(codigos.size());

    entradasAntes_ = parte_.inconsistencias.size();
    errosAntes_ = parte_.erros;
    for (calculo->First(); !calculo->Eof() && !Para(progresso_); calculo->Next()) {
        const int col = calculo->GetCODCOL();
        if (pedido_.defineAcumulados) {
            bool novoBloco = false;
            for (; proximoBloco < iniciosDeBloco.size() && iniciosDeBloco[proximoBloco] <= col; ++proximoBloco)
                novoBloco = true;
            if (novoBloco)
                pedido_.defineAcumulados(*calculo, {});
        }
        if (!pedido_.recalcular && inteiros.count(col)) {
            parte_.mantidos.push_back(col);
            ++progresso_.feitos;
            continue;
        }
        const int desde = lista_.Count();
        try {
            ExecutaColaboradorCalculo(*calculo);
        } catch (const std::exception &e) {
            lista_.Add_Erro(e.what(), TCategoriaInconsistencia{"Empresa: " + TextoDoCodigo(pedido_.empresa),
                                                               "Colaborador: " + TextoDoCodigo(col)});
        }
        Anota(lista_, desde, col, parte_);
        lote_.push_back(col);
        ++progresso_.feitos;
        if (static_cast<int>(lote_.size()) >= pedido_.lote)
            Grava(*calculo, gravados, repeticao);
    }
    Grava(*calculo, gravados, repeticao);
    if (pedido_.leAcumulados)
        acumulados_ = pedido_.leAcumulados(*calculo);
    // A block that starts after the page's last employee (its first contracts are not in the selection)
    // starts the next page at zero: its start is not among the next page's codes.
    if (proximoBloco < iniciosDeBloco.size())
        acumulados_.clear();
    calculo->FreeCalc();
}

void TrabalhoDoCalculo::Repete() {
    // The fewest times first: a batch calculated again may ask for its own employees once more.
    while (!repetir_.empty() && !Para(progresso_)) {
        const int repeticao = repetir_.begin()->first;
        std::vector<int> codigos = std::move(repetir_.begin()->second);
        repetir_.erase(repetir_.begin());
        std::sort(codigos.begin(), codigos.end());
        progresso_.feitos -= static_cast<int>(codigos.size());
        for (const std::vector<int> &pagina : PaginasDeColaboradores(codigos, codigos.size()))
            CalculaPagina(pagina, {}, repeticao);
    }
}

void TrabalhoDoCalculo::Encerra() {
    for (;;) {
        Recebe();
        if (repetir_.empty() || Para(progresso_))
            return;
        Repete();
    }
}

void TrabalhaPaginas(const PedidoCalculo &pedido, const std::vector<int> &codigos,
                     const std::vector<int> &iniciosDeBloco, ProgressoCalculo &progresso, ParteDoCalculo &parte,
                     GravadorDeLotes *gravador);

//! One worker: its own attachment and batches, over the codes given.
void Trabalha(const PedidoCalculo &pedido, const std::string &banco, const std::vector<int> &codigos,
              const std::vector<int> &iniciosDeBloco, ProgressoCalculo &progresso, ParteDoCalculo &parte,
              GravadoresDoCalculo *gravadores) {
    auto conexao = AbrirBancoDeDados(banco);
    SetConexaoAtual(conexao.get());
    struct Solta {
        ~Solta() { SetConexaoAtual(nullptr); }
    } solta;

    const bool umaTransacao = static_cast<bool>(pedido.naTransacaoDoCalculo);
    std::unique_ptr<GravadorDeLotes> gravador;
    if (gravadores)
        gravador = std::make_unique<GravadorDeLotes>(*gravadores);
    if (umaTransacao) {
        // The batches' scripts then run in it, each under a savepoint of its own.
        conexao->StartTransaction();
        try {
            pedido.naTransacaoDoCalculo();
            TrabalhaPaginas(pedido, codigos, iniciosDeBloco, progresso, parte, nullptr);
        } catch (...) {
            try {
                conexao->Rollback();
            } catch (...) {
                // The run's own failure is the one to tell.
            }
            throw;
        }
        // Calculated by this run and stored: a month stored before and not calculated again (a signal
        // before its turn) does not hold what the run added.
        const std::set<int> agora = GravadosDe(pedido, codigos);
        const std::set<int> executados(parte.executados.begin(), parte.executados.end());
        const bool inteiro = parte.erros == 0 && parte.com_erro.empty() && !codigos.empty() &&
                             std::all_of(codigos.begin(), codigos.end(),
                                         [&](int c) { return agora.count(c) > 0 && executados.count(c) > 0; });
        if (inteiro)
            conexao->Commit();
        else
            conexao->Rollback();
        return;
    }
    TrabalhaPaginas(pedido, codigos, iniciosDeBloco, progresso, parte, gravador.get());
}

//! A worker's pages, a page at a time so that the memory of a run does not grow with the size of the company.
void TrabalhaPaginas(const PedidoCalculo &pedido, const std::vector<int> &codigos,
                     const std::vector<int> &iniciosDeBloco, ProgressoCalculo &progresso, ParteDoCalculo &parte,
                     GravadorDeLotes *gravador) {

    TrabalhoDoCalculo trabalho(pedido, progresso, parte, gravador);
    const size_t pagina = static_cast<size_t>(std::max(1, pedido.pagina));
    // A range selects a page of the company whatever its size; a list given by the user is named code
    // by code, so its pages are also cut to what the selection's text holds.
    std::vector<std::vector<int>> paginas;
    if (pedido.colaboradores.empty())
        for (size_t ini = 0; ini < codigos.size(); ini += pagina)
            paginas.emplace_back(codigos.begin() + static_cast<std::ptrdiff_t>(ini),
                                 codigos.begin() + static_cast<std::ptrdiff_t>(std::min(codigos.size(), ini + pagina)));
    else
        paginas = PaginasDeColaboradores(codigos, pagina);
    for (const std::vector<int> &pag : paginas) {
        if (Para(progresso))
            break;
        std::vector<int> inicios;
        for (int c : iniciosDeBloco)
            if (c >= pag.front() && c <= pag.back())
                inicios.push_back(c);
        trabalho.CalculaPagina(pag, inicios);
        trabalho.Repete();
    }
    trabalho.Encerra();
}

//! The codes of the company's contracts under the request, in code order.
std::vector<int> Candidatos(const PedidoCalculo &pedido) {
    std::vector<int> codigos = ContratosDaEmpresa(pedido.empresa);
    if (!pedido.colaboradores.empty()) {
        const std::set<int> pedidos(pedido.colaboradores.begin(), pedido.colaboradores.end());
        std::erase_if(codigos, [&](int c) { return !pedidos.count(c); });
    }
    return codigos;
}

//! A worker's failure outside its batches: a cause the database classed is told in words (the
//! statement only with --detalhes); anything else goes on as it came.
[[noreturn]] void RelancaEmPalavras(const std::exception_ptr &erro, const FalhaDoBanco &falha, bool detalhes) {
    if (falha.causa == CausaDaFalha::Nenhuma || falha.causa == CausaDaFalha::Outra)
        std::rethrow_exception(erro);
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception &e) {
        throw EDatabaseError("O cálculo parou: " + CausaEmPalavras(falha, e.what(), detalhes) + ".");
    }
}

} // namespace calculo_folha

using namespace calculo_folha;

ResultadoCalculo CalculaFolha(const PedidoCalculo &pedido, const std::string &banco, ProgressoCalculo &progresso) {
    const auto inicio = std::chrono::steady_clock::now();
    const std::vector<int> candidatos = Candidatos(pedido);
    // Stored before the run: an employee refused now (an error entry) keeps that month, which is no
    // calculation of this run.
    const std::set<int> antes = candidatos.empty() ? std::set<int>() : Gravados(pedido);
    progresso.selecionados += static_cast<int>(candidatos.size());

    // Contiguous shares of the codes, one per worker, so that each worker's batches are its own; with
    // blocks of running totals, each share is whole blocks and the first code of each block is where
    // the totals start again.
    const size_t bloco = static_cast<size_t>(std::max(1, pedido.blocoAcumulados));
    const size_t blocos = (candidatos.size() + bloco - 1) / bloco;
    const int n = std::max(1, std::min<int>(pedido.trabalhadores, static_cast<int>(blocos)));
    std::vector<std::vector<int>> partes_codigos(n);
    for (size_t i = 0; i < candidatos.size(); ++i)
        partes_codigos[(i / bloco) * n / blocos].push_back(candidatos[i]);
    std::vector<int> iniciosDeBloco;
    if (pedido.blocoAcumulados > 0)
        for (size_t i = 0; i < candidatos.size(); i += bloco)
            iniciosDeBloco.push_back(candidatos[i]);
    // The batches' writing overlaps the calculation when the kind's commit is a script that can wait: no
    // financial module takes a batch's expenses as soon as it is built.
    std::unique_ptr<GravadoresDoCalculo> gravadores;
    if (!pedido.naTransacaoDoCalculo && pedido.gravaEmSegundoPlano && Tipo(pedido).GravaEmSegundoPlano() &&
        !TProcessoConciliado::TemReceptor() && !TQRHF_EMP_TDADOSCALC_BAIXAMGR::TemReceptorBaixas())
        gravadores =
            std::make_unique<GravadoresDoCalculo>(banco, pedido.gravadores > 0 ? std::min(n, pedido.gravadores) : n);
    std::vector<ParteDoCalculo> partes(n);
    std::vector<std::exception_ptr> falhas(n);
    std::vector<FalhaDoBanco> causas(n);
    std::vector<std::thread> threads;
    for (int t = 0; t < n; ++t) {
        if (partes_codigos[t].empty())
            continue;
        threads.emplace_back([&, t] {
            try {
                Trabalha(pedido, banco, partes_codigos[t], iniciosDeBloco, progresso, partes[t], gravadores.get());
            } catch (...) {
                falhas[t] = std::current_exception();
                causas[t] = PrimeiraFalhaDoBanco();
            }
        });
    }
    for (std::thread &th : threads)
        th.join();
    gravadores.reset();
    for (int t = 0; t < n; ++t)
        if (falhas[t])
            RelancaEmPalavras(falhas[t], causas[t], pedido.detalhes);

    ResultadoCalculo r;
    std::vector<int> executados;
    std::set<int> com_erro;
    for (ParteDoCalculo &p : partes) {
        executados.insert(executados.end(), p.executados.begin(), p.executados.end());
        r.mantidos.insert(r.mantidos.end(), p.mantidos.begin(), p.mantidos.end());
        r.inconsistencias.insert(r.inconsistencias.end(), p.inconsistencias.begin(), p.inconsistencias.end());
        r.erros += p.erros;
        r.totais.Soma(p.totais);
        com_erro.insert(p.com_erro.begin(), p.com_erro.end());
    }
    // Calculated: executed by this run and now stored by it. Executed, not stored and without an error:
    // the employee had nothing to store. With an error: refused, whatever was stored before the run kept.
    const std::set<int> agora = Gravados(pedido);
    // A kind paying several rows per employee (the convocations of the intermittent payroll) names each once.
    std::sort(executados.begin(), executados.end());
    executados.erase(std::unique(executados.begin(), executados.end()), executados.end());
    for (int col : executados)
        if (com_erro.count(col) && (!agora.count(col) || antes.count(col)))
            r.recusados.push_back(col);
        else if (agora.count(col))
            r.calculados.push_back(col);
        else
            r.sem_valores.push_back(col);
    std::sort(r.calculados.begin(), r.calculados.end());
    std::sort(r.sem_valores.begin(), r.sem_valores.end());
    std::sort(r.recusados.begin(), r.recusados.end());
    if (!std::all_of(partes.begin(), partes.end(), [](const ParteDoCalculo &p) { return p.totaisDoLote; }))
        r.totais = r.calculados.empty()
                       ? TotaisFolha()
                       : Tipo(pedido).LeHolerites(SelecaoFolha{pedido.MesGravado(), pedido.empresa, false, r.calculados},
                                                  nullptr);
    std::sort(r.mantidos.begin(), r.mantidos.end());
    r.mantidos.erase(std::unique(r.mantidos.begin(), r.mantidos.end()), r.mantidos.end());
    r.sinal = InterrupcaoDoCalculo::Sinal();
    r.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    return r;
}

namespace calculo_folha {

//! "\r  120/5000 colaboradores  850/s  faltam 6 s" on the terminal, until the run ends.
void MostraProgresso(const ProgressoCalculo &progresso, std::future<void> &fim) {
    const auto inicio = std::chrono::steady_clock::now();
    bool mostrou = false;
    while (fim.wait_for(std::chrono::milliseconds(250)) != std::future_status::ready) {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        if (s < 1.0)
            continue;
        const int feitos = progresso.feitos, total = progresso.selecionados;
        const double por_segundo = feitos / s;
        const int faltam = por_segundo > 0 ? static_cast<int>((total - feitos) / por_segundo + 0.5) : 0;
        std::fprintf(stderr, "\r  %d/%d colaboradores  %.0f/s  faltam %d s   ", feitos, total, por_segundo, faltam);
        mostrou = true;
    }
    if (mostrou)
        std::fprintf(stderr, "\r%60s\r", "");
}

} // namespace calculo_folha

ResultadoCalculo ComProgresso(bool mostra, const std::function<ResultadoCalculo(ProgressoCalculo &)> &calcula) {
    ProgressoCalculo progresso;
    std::promise<void> terminou;
    std::future<void> fim = terminou.get_future();
    std::thread progresso_thread;
    if (mostra)
        progresso_thread = std::thread([&] { MostraProgresso(progresso, fim); });
    struct Termina {
        std::promise<void> &terminou;
        std::thread &th;
        ~Termina() {
            terminou.set_value();
            if (th.joinable())
                th.join();
        }
    } termina{terminou, progresso_thread};
    return calcula(progresso);
}

InterrupcaoDoCalculo::InterrupcaoDoCalculo() {
    const sigset_t sinais = SinaisDeParada();
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
}

void InterrupcaoDoCalculo::Atende() { calculo_folha::TrataSinaisDeParada(MarcaSinal); }

// What is stored is stored: from here a signal ends the program as usual.
InterrupcaoDoCalculo::~InterrupcaoDoCalculo() { calculo_folha::TrataSinaisDeParada(SIG_DFL); }

int InterrupcaoDoCalculo::Sinal() { return sinalRecebido.load(); }

} // namespace folha::app
