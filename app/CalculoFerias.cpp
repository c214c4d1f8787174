#include "CalculoFerias.h"

#include "CalculoFolha.h"
#include "FalhaDoLote.h"

#include "payroll/uReservaGravacao.h"
#include "payroll/vacation/uCalculo_Ferias.h"
#include "payroll/vacation/uFeriasGravacaoMGR.h"
#include "payroll/vacation/uFeriasGravadas.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uErroContabilizacao.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

namespace folha::app {

namespace calculo_ferias {

//! Vacations calculated on one calculation object at most: the employees' data of a page is held in
//! memory while it is calculated.
constexpr size_t Pagina = 1000;

//! What a vacation writes in its batch's transaction, undone alone when it fails.
const char *const SavepointDaFerias = "SP_FERIAS_DO_LOTE";

//! "Empresa: 1, Colaborador: 6. ", the head of the texts about one vacation.
std::string Cabeca(int empresa, int colaborador) {
    return "Empresa: " + std::to_string(empresa) + ", Colaborador: " + std::to_string(colaborador) + ". ";
}

//! The run's entries from `desde` on, as the host reports them, each with the employee.
void Anota(const TInconsistencias_JOV &prLista, int prDesde, ResultadoFerias &r) {
    const auto &itens = prLista.Itens();
    for (size_t k = static_cast<size_t>(prDesde); k < itens.size(); ++k) {
        r.inconsistencias.push_back({r.colaborador, 0, itens[k].Texto});
        r.erros += itens[k].Tipo == TTipoInconsistencia::tiErro;
    }
}

//! A vacation refused before it was calculated: the reason is its entry and its failure.
void Recusa(ResultadoFerias &r, const std::string &motivo) {
    r.recusadas = true;
    r.inconsistencias.push_back({r.colaborador, 0, motivo});
    ++r.erros;
    r.falha = std::make_exception_ptr(EDadosInvalidos(motivo));
}

bool PagouAdiantamento(const PedidoFerias &p) {
    return FeriasPagaramAdiantamento13(p.empresa, p.colaborador, p.periodo.FPerAquiIni, p.periodo.FCodFerias);
}

//! The vacation of the request as stored.
TFeriasNoBanco Gravada(const PedidoFerias &p) {
    return FeriasNoBanco(p.empresa, p.colaborador, p.periodo.FPerAquiIni, p.periodo.FCodFerias);
}

//! Claims (or, before the commit, releases) the vacation in the open transaction.
void ReservaFerias(const PedidoFerias &p, bool prReserva) {
    ReservaFeriasDoPeriodo(p.empresa, p.colaborador, p.periodo.FPerAquiIni.YYYYMMDD(), prReserva);
}

//! The first payroll month of the vacation: the month its calculation object is selected for.
int Referencia(const PedidoFerias &p) {
    return p.periodo.RefCount() > 0 ? p.periodo.GetRefFerias(0).FRefFerias : p.periodo.FDataIniGozo.Referencia();
}

//! The dialogs while one vacation is calculated and stored: what the engine warns of or reports as an
//! error (postings that do not balance, ...) becomes an entry of that vacation, where the clerk reads
//! why it was not stored; the rest goes to the host's dialogs.
class AvisosDaFerias : public IDialogs {
public:
    explicit AvisosDaFerias(IDialogs &host) : host_(host) {}
    void ShowMessage(const std::string &text) override { host_.ShowMessage(text); }
    void ShowWarning(const std::string &text) override { Guarda(text); }
    void ShowError(const std::string &text) override { Guarda(text); }
    bool Confirm(const std::string &text) override { return host_.Confirm(text); }
    void ShowInconsistencias(const TInconsistencias_JOV &lista, const std::string &titulo) override {
        host_.ShowInconsistencias(lista, titulo);
    }
    std::vector<std::string> textos;

private:
    void Guarda(const std::string &text) {
        std::string t = RenderMessageText(text);
        std::replace(t.begin(), t.end(), '\r', ' ');
        textos.push_back(t);
    }
    IDialogs &host_;
};

//! The stored items of the vacation being calculated again, with what the clerk froze on them (their
//! reference, auxiliary reference or value kept, BDIGNREFVFE, BDIGNREFAVFE, BDIGNVALVFE); null when
//! none is frozen, and the vacation is calculated whole again.
std::unique_ptr<TSQLMGR> ItensCongelados(TCalculo_Ferias &c, const PedidoFerias &p) {
    if (!p.recalcular || !c.TemVerbasCongeladas())
        return nullptr;
    return ItensDasFeriasGravadas(p.empresa, p.colaborador, p.periodo.FPerAquiIni, p.periodo.FCodFerias);
}

//! Why a vacation calculated without an error entry was not stored (the calculation names the other
//! reasons itself).
std::string MotivoSemGravar(TCalculo_Ferias &c, const PedidoFerias &p) {
    const std::string t = Cabeca(p.empresa, p.colaborador) + "As férias não foram gravadas: ";
    if (!c.FInconsistenciasCalc.FCalculou)
        return t + "as férias deste período aquisitivo já estão gravadas e o recálculo não foi pedido.";
    return t + "o cálculo não deixou motivo; confira as mensagens do cálculo.";
}

//! Undoes what the vacation wrote in its batch's transaction (its savepoint), leaving the batch's others.
void DesfazFerias() {
    try {
        ConexaoAtual()->RollbackToSavepoint(SavepointDaFerias);
    } catch (const std::exception &) {
        // The batch's transaction was lost with it: its commit fails and tells every vacation of it.
    }
}

//! A vacation calculated and posted in memory on a calculating thread, whose storage a writer does on its
//! own attachment: the statements of its rows and postings, and what its result tells once they are
//! written or not.
struct FeriasAGravar {
    size_t indice = 0;    //!< of the request and its result
    TListaScript script;  //!< the vacation's rows, postings and settled alerts
    bool postou = false;  //!< the calculation posted a vacation to store
    TFeriasNoBanco antes; //!< what was stored of the period when its calculation began (no recalculation)
    //! What is told outside once it is written (web HR, eSocial), and whether the eSocial events go.
    std::vector<TCalculo_Ferias::TFeriasDoLote> comunicar;
    bool eventos = false;
    std::string tipoFol;             //!< the postings' payroll, named in their failure
    std::vector<std::string> avisos; //!< warnings of the calculation
    std::string contrato;            //!< the contract kind, for a vacation stored with nothing to pay
    std::string semGravar;           //!< why it is not stored, when nothing else says so
    bool ad13 = false;               //!< the advance of the 13th salary was left with the vacation
};
using LoteAGravar = std::vector<FeriasAGravar>;

//! The result of a vacation whose storage did not fail (on its batch's attachment or by a writer): stored or
//! why not, by what is stored of it once written (`gravada`, read only when it posted and nobody else stored it).
void Conclui(const FeriasAGravar &f, const PedidoFerias &p, ResultadoFerias &r, bool outroGravou,
             const TFeriasNoBanco &gravada) {
    if (outroGravou) {
        r.inconsistencias.push_back({r.colaborador, 0,
                                     Cabeca(p.empresa, p.colaborador) + "Já há férias gravadas começando em " +
                                         FormatDateTime("dd/mm/yyyy", p.periodo.FDataIniGozo) +
                                         ": outro programa as gravou ao mesmo tempo e elas foram mantidas; para "
                                         "calculá-las de novo, peça o recálculo."});
        ++r.erros;
        return;
    }
    r.gravadas = f.postou && gravada.cabecalho;
    if (r.gravadas && gravada.itens == 0)
        // Contracts whose vacation is paid with their months (intermittent, Verde Amarelo) keep the
        // enjoyment and the period's balance with nothing to pay: stored, with no receipt to show.
        r.inconsistencias.push_back({r.colaborador, 0,
                                     Cabeca(p.empresa, p.colaborador) +
                                         "As férias foram gravadas sem valores a pagar (" + f.contrato +
                                         "): ficam registrados o gozo e o saldo do período aquisitivo, sem recibo."});
    for (const std::string &t : f.avisos) {
        r.inconsistencias.push_back({r.colaborador, 0, Cabeca(p.empresa, p.colaborador) + t});
        r.erros += !r.gravadas;
    }
    if (!r.gravadas && r.erros == 0) {
        r.inconsistencias.push_back({r.colaborador, 0, f.semGravar});
        ++r.erros;
    }
    // An advance already paid in the year left the vacation without it: the calculation said so.
    if (r.gravadas && p.adiantamento13 && f.ad13 && !PagouAdiantamento(p))
        r.inconsistencias.push_back(
            {r.colaborador, 0,
             Cabeca(p.empresa, p.colaborador) +
                 "O adiantamento do 13º salário foi pedido com as férias, mas nenhuma verba de adiantamento "
                 "se aplica ao colaborador: as férias foram gravadas sem ele."});
}

//! One vacation on the calculation object positioned on its employee: calculated, then stored and
//! posted in the open transaction of its batch, or undone whole (its savepoint).
void CalculaUma(TCalculo_Ferias &c, TInconsistencias_JOV &lista, const PedidoFerias &p, ResultadoFerias &r) {
    c.SetPerAquis(p.periodo);
    c.SetDataPagtoFerias(p.pagamento);
    c.CalculaAd13 = p.adiantamento13;
    const int desde = lista.Count();
    AvisosDaFerias avisos(Dialogs());
    bool postou = false;
    // Without a recalculation, a vacation another program stored while this one calculated it is kept:
    // the storage would replace it and both would claim it. The vacation's transaction first claims it (a
    // second program's claim waits until the first commits), then looks at what is stored.
    const TFeriasNoBanco antes = p.recalcular ? TFeriasNoBanco{} : Gravada(p);
    bool outroGravou = false;
    EsqueceFalhaDoBanco();
    try {
        ConexaoAtual()->Savepoint(SavepointDaFerias);
        const DialogsGuard guarda(avisos);
        // Read before the calculation replaces them.
        if (const std::unique_ptr<TSQLMGR> congelados = ItensCongelados(c, p))
            ExecutaColaboradorCalculoGeral(c, congelados.get());
        else
            ExecutaColaboradorCalculo(c);
        postou = c.FDAOFeriasGravacao && c.FDAOFeriasGravacao->RecordCount() > 0;
        if (p.recalcular || !postou) {
            GravaLoteCalculo(c);
        } else {
            TDAOFactory::ExecutaScriptTrans_StartTransaction();
            ReservaFerias(p, true);
            const TFeriasNoBanco agora = Gravada(p);
            outroGravou = agora.cabecalho != antes.cabecalho || agora.itens != antes.itens;
            if (outroGravou) {
                TDAOFactory::ExecutaScriptTrans_Rollback();
                DesfazFerias();
                c.RollbackCalculo();
                c.PrepareGravacao();
            } else {
                GravaLoteCalculo(c);
                ReservaFerias(p, false);
                TDAOFactory::ExecutaScriptTrans_Commit();
            }
        }
    } catch (const std::exception &e) {
        const FalhaDoBanco falha = PrimeiraFalhaDoBanco();
        r.falha = std::current_exception();
        TDAOFactory::ExecutaScriptTrans_Rollback();
        DesfazFerias();
        c.RollbackCalculo();
        c.PrepareGravacao();
        Anota(lista, desde, r);
        r.inconsistencias.push_back({r.colaborador, 0,
                                     Cabeca(p.empresa, p.colaborador) + "As férias não foram gravadas: " +
                                         CausaEmPalavras(falha, e.what(), false)});
        ++r.erros;
        EsqueceFalhaDoBanco();
        return;
    }
    EsqueceFalhaDoBanco();
    Anota(lista, desde, r);
    FeriasAGravar f;
    f.postou = postou;
    f.avisos = std::move(avisos.textos);
    f.contrato = TipoDoContrato(c.GetTipoColaborador(), c.GetClasse(), c.GetContratoIntermitente());
    f.semGravar = MotivoSemGravar(c, p);
    f.ad13 = c.CalculaAd13;
    Conclui(f, p, r, outroGravou, f.postou && !outroGravou ? Gravada(p) : TFeriasNoBanco{});
}

//! The batches the calculating threads hand to the writers. Bounded: a calculating thread waits while the
//! writers are behind, so the memory held does not grow with the list.
class FilaDeLotes {
public:
    explicit FilaDeLotes(size_t prLimite) : limite_(prLimite) {}
    //! Queues a batch, waiting while the queue is full.
    void Poe(LoteAGravar prLote) {
        std::unique_lock<std::mutex> trava(m_);
        temVaga_.wait(trava, [&] { return lotes_.size() < limite_; });
        lotes_.push_back(std::move(prLote));
        temLote_.notify_one();
    }
    //! The next batch, waiting for one; false once the queue is closed and empty.
    bool Tira(LoteAGravar &prLote) {
        std::unique_lock<std::mutex> trava(m_);
        temLote_.wait(trava, [&] { return !lotes_.empty() || fechada_; });
        if (lotes_.empty())
            return false;
        prLote = std::move(lotes_.front());
        lotes_.pop_front();
        temVaga_.notify_one();
        return true;
    }
    //! No batch comes any more.
    void Fecha() {
        std::lock_guard<std::mutex> trava(m_);
        fechada_ = true;
        temLote_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable temVaga_, temLote_;
    std::deque<LoteAGravar> lotes_;
    size_t limite_;
    bool fechada_ = false;
};

//! Tells the vacation's writing failure in its result: nothing of it was stored.
void NaoGravou(const PedidoFerias &p, ResultadoFerias &r, const FalhaDoBanco &falha, const std::string &tecnico) {
    r.falha = std::current_exception();
    r.gravadas = false;
    r.inconsistencias.push_back(
        {r.colaborador, 0,
         Cabeca(p.empresa, p.colaborador) + "As férias não foram gravadas: " + CausaEmPalavras(falha, tecnico, false)});
    ++r.erros;
}

//! One vacation on the calculation object positioned on its employee, calculated and posted in memory:
//! its statements go into `f` for a writer instead of running (nothing is written on this attachment);
//! `f.antes` holds what was stored of the period before. False when it failed: its result says why and
//! nothing goes to the writer.
bool CalculaParaGravar(TCalculo_Ferias &c, TInconsistencias_JOV &lista, const PedidoFerias &p, ResultadoFerias &r,
                       FeriasAGravar &f) {
    c.SetPerAquis(p.periodo);
    c.SetDataPagtoFerias(p.pagamento);
    c.CalculaAd13 = p.adiantamento13;
    const int desde = lista.Count();
    AvisosDaFerias avisos(Dialogs());
    struct Adia {
        TCalculo_Ferias &c;
        Adia(TCalculo_Ferias &prCalculo, FeriasAGravar &prFerias) : c(prCalculo) {
            TDAOFactory::AdiaScripts(&prFerias.script);
            c.FComunicarAposGravar = &prFerias.comunicar;
        }
        ~Adia() {
            TDAOFactory::AdiaScripts(nullptr);
            c.FComunicarAposGravar = nullptr;
        }
    };
    EsqueceFalhaDoBanco();
    try {
        const DialogsGuard guarda(avisos);
        // Read before the calculation replaces them.
        if (const std::unique_ptr<TSQLMGR> congelados = ItensCongelados(c, p))
            ExecutaColaboradorCalculoGeral(c, congelados.get());
        else
            ExecutaColaboradorCalculo(c);
        f.postou = c.FDAOFeriasGravacao && c.FDAOFeriasGravacao->RecordCount() > 0;
        f.tipoFol = c.FContabilizacao ? c.FContabilizacao->FTipoFol : std::string();
        f.eventos = c.EnviaEventosESocial();
        {
            const Adia adia(c, f);
            GravaLoteCalculo(c);
        }
    } catch (const std::exception &e) {
        const FalhaDoBanco falha = PrimeiraFalhaDoBanco();
        TDAOFactory::ExecutaScriptTrans_Rollback();
        c.RollbackCalculo();
        c.PrepareGravacao();
        Anota(lista, desde, r);
        NaoGravou(p, r, falha, e.what());
        EsqueceFalhaDoBanco();
        return false;
    }
    EsqueceFalhaDoBanco();
    Anota(lista, desde, r);
    f.avisos = std::move(avisos.textos);
    f.contrato = TipoDoContrato(c.GetTipoColaborador(), c.GetClasse(), c.GetContratoIntermitente());
    f.semGravar = MotivoSemGravar(c, p);
    f.ad13 = c.CalculaAd13;
    return true;
}

//! How the writing of a vacation ended: written (committed with its batch), kept because another program
//! stored it meanwhile, or failed (its result says why).
enum class Fim { Escrita, OutroGravou, Falhou };

//! The request's vacation as the batch look names it.
TFeriasDoColaborador Chave(const PedidoFerias &p) {
    return {p.colaborador, p.periodo.FPerAquiIni, p.periodo.FCodFerias};
}

//! What is stored of the batch's vacations at the positions `ks`, in their order: one statement per company.
std::vector<TFeriasNoBanco> GravadasDoLote(const LoteAGravar &lote, const std::vector<size_t> &ks,
                                           const std::vector<PedidoFerias> &pedidos) {
    std::vector<TFeriasNoBanco> gravadas(ks.size());
    std::map<int, std::vector<size_t>> porEmpresa; // positions in ks
    for (size_t i = 0; i < ks.size(); ++i)
        porEmpresa[pedidos[lote[ks[i]].indice].empresa].push_back(i);
    for (const auto &[empresa, is] : porEmpresa) {
        std::vector<TFeriasDoColaborador> chaves;
        for (size_t i : is)
            chaves.push_back(Chave(pedidos[lote[ks[i]].indice]));
        const std::vector<TFeriasNoBanco> lidas = FeriasNoBancoDoLote(empresa, chaves);
        for (size_t j = 0; j < is.size(); ++j)
            gravadas[is[j]] = lidas[j];
    }
    return gravadas;
}

//! Writes a batch of calculated vacations on the writer's attachment in one transaction, each under its
//! savepoint and undone alone when its writing fails; a commit that fails leaves the whole batch unstored,
//! each vacation written in it told so. How each one ended, in the batch's order.
std::vector<Fim> GravaLote(LoteAGravar &lote, const std::vector<PedidoFerias> &pedidos,
                           std::vector<ResultadoFerias> &resultados) {
    TConexao &con = *ConexaoAtual();
    std::vector<Fim> fins(lote.size(), Fim::Falhou);
    struct Desfaz {
        TConexao &con;
        ~Desfaz() {
            if (con.InTransaction())
                try {
                    con.Rollback();
                } catch (const std::exception &) {
                    // The failure on its way is the one to tell.
                }
        }
    } desfaz{con};
    con.StartTransaction();
    // The claims first (a second program's claim waits until this batch commits), then one look at what is
    // stored of the claimed periods: a vacation another program stored since its calculation began is kept.
    std::vector<size_t> reservadas;
    std::vector<bool> aGravar(lote.size(), true);
    for (size_t k = 0; k < lote.size(); ++k) {
        const PedidoFerias &p = pedidos[lote[k].indice];
        if (p.recalcular || !lote[k].postou)
            continue;
        EsqueceFalhaDoBanco();
        try {
            ReservaFerias(p, true);
            reservadas.push_back(k);
        } catch (const std::exception &e) {
            NaoGravou(p, resultados[lote[k].indice], PrimeiraFalhaDoBanco(), e.what());
            aGravar[k] = false;
        }
    }
    const std::vector<TFeriasNoBanco> agora = GravadasDoLote(lote, reservadas, pedidos);
    for (size_t i = 0; i < reservadas.size(); ++i) {
        const TFeriasNoBanco &antes = lote[reservadas[i]].antes;
        if (agora[i].cabecalho != antes.cabecalho || agora[i].itens != antes.itens) {
            fins[reservadas[i]] = Fim::OutroGravou;
            aGravar[reservadas[i]] = false;
        }
    }
    for (size_t k = 0; k < lote.size(); ++k) {
        if (!aGravar[k])
            continue;
        FeriasAGravar &f = lote[k];
        const PedidoFerias &p = pedidos[f.indice];
        ResultadoFerias &r = resultados[f.indice];
        TInconsistencias_JOV lista;
        AvisosDaFerias avisos(Dialogs());
        EsqueceFalhaDoBanco();
        try {
            const DialogsGuard guarda(avisos);
            con.Savepoint(SavepointDaFerias);
            if (f.script.Count() > 0) {
                const std::string erro = TDAOFactory::Executa_ScriptSobSavepointDoChamador(f.script);
                if (!erro.empty())
                    throw TErroContabilizacao("Erro na contabilização" +
                                              (f.tipoFol.empty() ? "" : " (" + f.tipoFol + ")") + ": " + erro);
            }
            TCalculo_Ferias::ComunicaFeriasGravadas(f.comunicar, f.eventos, &lista);
            fins[k] = Fim::Escrita;
        } catch (const std::exception &e) {
            const FalhaDoBanco falha = PrimeiraFalhaDoBanco();
            DesfazFerias();
            Anota(lista, 0, r);
            NaoGravou(p, r, falha, e.what());
            EsqueceFalhaDoBanco();
            continue;
        }
        Anota(lista, 0, r);
        f.avisos.insert(f.avisos.end(), avisos.textos.begin(), avisos.textos.end());
        // The rows are freed as soon as they are written.
        f.script.Clear();
    }
    // Every claim is released before the commit, whatever became of its vacation: none is stored.
    for (size_t k : reservadas)
        ReservaFerias(pedidos[lote[k].indice], false);
    EsqueceFalhaDoBanco();
    try {
        if (!con.InTransaction())
            throw EInternalError("a transação do lote terminou antes de ser gravada");
        con.Commit();
    } catch (const std::exception &e) {
        // Nothing of the batch was stored: each vacation written in it is told so.
        const FalhaDoBanco falha = PrimeiraFalhaDoBanco();
        for (size_t k = 0; k < lote.size(); ++k)
            if (fins[k] == Fim::Escrita && lote[k].postou) {
                NaoGravou(pedidos[lote[k].indice], resultados[lote[k].indice], falha, e.what());
                fins[k] = Fim::Falhou;
            }
    }
    EsqueceFalhaDoBanco();
    return fins;
}

//! A writer: its own attachment, the queue's batches until it closes. A writer that cannot work tells
//! every vacation of the batches it takes that it was not stored, so that no calculating thread waits.
//! A batch committed whose vacations cannot be read back fails the run (`prFalha`), as a calculating
//! thread's failure does: they are stored, and nothing may tell them otherwise.
void Grava(FilaDeLotes &fila, const std::string &banco, const std::vector<PedidoFerias> &pedidos,
           std::vector<ResultadoFerias> &resultados, std::exception_ptr &prFalha) {
    std::unique_ptr<TConexao> conexao;
    std::string semConexao;
    try {
        conexao = AbrirBancoDeDados(banco);
    } catch (const std::exception &e) {
        semConexao = e.what();
    }
    SetConexaoAtual(conexao.get());
    struct Solta {
        ~Solta() { SetConexaoAtual(nullptr); }
    } solta;
    for (LoteAGravar lote; fila.Tira(lote); lote.clear()) {
        std::vector<Fim> fins;
        try {
            if (!conexao)
                throw EDatabaseError(semConexao);
            fins = GravaLote(lote, pedidos, resultados);
        } catch (const std::exception &e) {
            // Before the commit: nothing of the batch was stored.
            for (const FeriasAGravar &f : lote)
                if (!resultados[f.indice].falha)
                    NaoGravou(pedidos[f.indice], resultados[f.indice], FalhaDoBanco{}, e.what());
            continue;
        }
        try {
            // What the committed batch stored, read back in one look.
            std::vector<size_t> escritas;
            for (size_t k = 0; k < lote.size(); ++k)
                if (fins[k] == Fim::Escrita && lote[k].postou)
                    escritas.push_back(k);
            const std::vector<TFeriasNoBanco> gravadas = GravadasDoLote(lote, escritas, pedidos);
            for (size_t k = 0, i = 0; k < lote.size(); ++k) {
                if (fins[k] == Fim::Falhou)
                    continue;
                const bool lida = i < escritas.size() && escritas[i] == k;
                Conclui(lote[k], pedidos[lote[k].indice], resultados[lote[k].indice], fins[k] == Fim::OutroGravou,
                        lida ? gravadas[i++] : TFeriasNoBanco{});
            }
        } catch (...) {
            if (!prFalha)
                prFalha = std::current_exception();
        }
    }
}

//! The vacations `indices` of `pedidos` (one company, one first payroll month, one employee each, in
//! code order) on one calculation object.
void CalculaGrupo(const std::vector<PedidoFerias> &pedidos, const std::vector<size_t> &indices,
                  std::vector<ResultadoFerias> &resultados, FilaDeLotes *fila) {
    const PedidoFerias &primeiro = pedidos[indices.front()];
    const int referencia = Referencia(primeiro);
    std::map<int, size_t> porColaborador;
    std::vector<int> codigos;
    for (size_t i : indices) {
        porColaborador[pedidos[i].colaborador] = i;
        codigos.push_back(pedidos[i].colaborador);
    }

    TComponent owner(nullptr);
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_Ferias> calculo(TCalculo::Create<TCalculo_Ferias>(&owner));
    calculo->SetInconsistencia(&lista);
    calculo->pGravaCalculo(true);
    // Each employee once in the group: what the page's readings find holds for each of its vacations.
    calculo->UmaFeriasPorColaborador = true;
    TParCalculo filtro;
    filtro.wRecalcula = primeiro.recalcular;
    const std::string empresa = "BDCODEMP = " + std::to_string(primeiro.empresa),
                      colaboradores = CondicaoColaboradores(codigos);
    calculo->Select_Calc(&owner, referencia, empresa, colaboradores, nullptr, filtro, TDateTime(), TDateTime());
    // The include levels of the page, read once for its vacations.
    calculo->LeNiveisDaPagina(empresa, colaboradores);
    struct Libera {
        TCalculo_Ferias &c;
        ~Libera() { c.FreeCalc(); }
    } libera{*calculo};

    // The contracts the selection did not bring, once the page is through.
    const auto recusaOsQueFaltam = [&] {
        for (const auto &[colaborador, i] : porColaborador)
            Recusa(resultados[i], Cabeca(primeiro.empresa, colaborador) + "O contrato não está ativo em " +
                                      std::to_string(referencia % 100) + "/" + std::to_string(referencia / 100) +
                                      " para calcular as férias.");
    };
    if (fila) {
        // Calculated here, written by the writers a batch at a time. Without a recalculation, what another
        // program stores of a period meanwhile is kept: what the page's periods hold before their
        // calculations is read at once, and the writer claims each vacation and compares.
        std::map<size_t, TFeriasNoBanco> antes;
        if (!primeiro.recalcular) {
            std::vector<TFeriasDoColaborador> chaves;
            for (size_t i : indices)
                chaves.push_back(Chave(pedidos[i]));
            const std::vector<TFeriasNoBanco> lidas = FeriasNoBancoDoLote(primeiro.empresa, chaves);
            for (size_t k = 0; k < indices.size(); ++k)
                antes[indices[k]] = lidas[k];
        }
        LoteAGravar lote;
        for (calculo->First(); !calculo->Eof(); calculo->Next()) {
            const auto achado = porColaborador.find(calculo->GetCODCOL());
            if (achado == porColaborador.end())
                continue;
            const size_t i = achado->second;
            porColaborador.erase(achado);
            FeriasAGravar f;
            f.indice = i;
            f.antes = antes[i];
            if (!CalculaParaGravar(*calculo, lista, pedidos[i], resultados[i], f))
                continue;
            lote.push_back(std::move(f));
            if (lote.size() >= LoteDeFerias) {
                fila->Poe(std::move(lote));
                lote.clear();
            }
        }
        if (!lote.empty())
            fila->Poe(std::move(lote));
        recusaOsQueFaltam();
        return;
    }
    // The batch's transaction: the brackets of each vacation's calculation and storage find it open and
    // neither start nor end it; its commit writes the batch's vacations at once. A transaction the caller
    // holds open is his: the vacations go into it, each with its savepoint, and he commits them.
    TConexao &con = *ConexaoAtual();
    const bool doChamador = con.InTransaction();
    std::vector<size_t> doLote;
    const auto gravaLote = [&] {
        if (doChamador) {
            doLote.clear();
            return;
        }
        EsqueceFalhaDoBanco();
        try {
            if (!con.InTransaction())
                throw EInternalError("a transação do lote terminou antes de ser gravada");
            con.Commit();
        } catch (const std::exception &e) {
            // Nothing of the batch was stored: each vacation it held is told so.
            const FalhaDoBanco falha = PrimeiraFalhaDoBanco();
            for (size_t i : doLote) {
                ResultadoFerias &r = resultados[i];
                if (!r.gravadas)
                    continue;
                r.gravadas = false;
                r.falha = std::current_exception();
                r.inconsistencias.push_back(
                    {r.colaborador, 0,
                     Cabeca(pedidos[i].empresa, pedidos[i].colaborador) +
                         "As férias não foram gravadas: " + CausaEmPalavras(falha, e.what(), false)});
                ++r.erros;
            }
        }
        EsqueceFalhaDoBanco();
        doLote.clear();
    };
    struct Desfaz {
        TConexao &con;
        bool doChamador;
        ~Desfaz() {
            if (!doChamador && con.InTransaction())
                try {
                    con.Rollback();
                } catch (const std::exception &) {
                    // The failure on its way is the one to tell.
                }
        }
    } desfaz{con, doChamador};
    for (calculo->First(); !calculo->Eof(); calculo->Next()) {
        const auto achado = porColaborador.find(calculo->GetCODCOL());
        if (achado == porColaborador.end())
            continue;
        const size_t i = achado->second;
        porColaborador.erase(achado);
        if (!con.InTransaction())
            con.StartTransaction();
        CalculaUma(*calculo, lista, pedidos[i], resultados[i]);
        doLote.push_back(i);
        if (doLote.size() >= LoteDeFerias)
            gravaLote();
    }
    if (!doLote.empty())
        gravaLote();
    recusaOsQueFaltam();
}

//! The only result of a batch of one, as the single vacation's callers know it: a refusal or a failure
//! is raised.
ResultadoFerias Unico(std::vector<ResultadoFerias> resultados) {
    ResultadoFerias r = std::move(resultados.front());
    if (r.falha)
        std::rethrow_exception(r.falha);
    return r;
}

} // namespace calculo_ferias

using namespace calculo_ferias;

std::vector<ResultadoFerias> CalculaFeriasLote(const std::vector<PedidoFerias> &pedidos, int trabalhadores) {
    std::vector<ResultadoFerias> resultados(pedidos.size());
    // Groups of one first payroll month and recalculation choice, an employee at most once in each (a
    // second vacation of the same employee goes to a later group), pages of at most `Pagina`.
    std::map<std::tuple<int, int, bool, int>, std::vector<size_t>> grupos;
    std::map<std::pair<int, int>, int> vezes;
    bool repetido = false;
    for (size_t i = 0; i < pedidos.size(); ++i) {
        const PedidoFerias &p = pedidos[i];
        resultados[i].colaborador = p.colaborador;
        const int vez = vezes[{p.empresa, p.colaborador}]++;
        repetido = repetido || vez > 0;
        grupos[{p.empresa, Referencia(p), p.recalcular, vez}].push_back(i);
    }
    // Several workers, each with its own attachment and a contiguous share of every group, unless the
    // vacations go into the caller's transaction, or an employee's second vacation has to wait for his
    // first one stored.
    TConexao &con = *ConexaoAtual();
    const int n = con.InTransaction() || repetido ? 1 : std::max(1, trabalhadores);
    std::vector<std::vector<std::vector<size_t>>> paginas(static_cast<size_t>(n));
    for (auto &[chave, indices] : grupos) {
        std::sort(indices.begin(), indices.end(),
                  [&](size_t a, size_t b) { return pedidos[a].colaborador < pedidos[b].colaborador; });
        for (size_t t = 0; t < paginas.size(); ++t) {
            const size_t de = indices.size() * t / paginas.size(), ate = indices.size() * (t + 1) / paginas.size();
            std::vector<int> codigos;
            for (size_t k = de; k < ate; ++k)
                codigos.push_back(pedidos[indices[k]].colaborador);
            size_t ini = de;
            for (const std::vector<int> &pagina : PaginasDeColaboradores(codigos, Pagina)) {
                paginas[t].emplace_back(indices.begin() + static_cast<std::ptrdiff_t>(ini),
                                        indices.begin() + static_cast<std::ptrdiff_t>(ini + pagina.size()));
                ini += pagina.size();
            }
        }
    }
    // The calculating threads hand their vacations to writers of their own attachments, which write them
    // while the next are calculated: the writing into the database file is done by few threads, the
    // calculation shared among the workers. Not while the vacations go into the caller's transaction, nor
    // when a financial module takes a batch's expenses as soon as it is built.
    const bool comGravadores = !con.InTransaction() && !repetido && pedidos.size() > 1 &&
                               !TProcessoConciliado::TemReceptor() &&
                               !TQRHF_EMP_TDADOSCALC_BAIXAMGR::TemReceptorBaixas();
    if (n == 1 && !comGravadores) {
        for (const std::vector<size_t> &pagina : paginas.front())
            CalculaGrupo(pedidos, pagina, resultados, nullptr);
        return resultados;
    }
    const std::string banco = con.Database();
    const size_t gravadores = comGravadores ? std::min<size_t>(GravadoresDeFerias, paginas.size()) : 0;
    FilaDeLotes fila(std::max<size_t>(1, 2 * gravadores));
    std::vector<std::thread> escritores;
    std::vector<std::exception_ptr> falhasDosGravadores(gravadores);
    for (size_t g = 0; g < gravadores; ++g)
        escritores.emplace_back([&, g] { Grava(fila, banco, pedidos, resultados, falhasDosGravadores[g]); });
    FilaDeLotes *destino = comGravadores ? &fila : nullptr;
    std::vector<std::exception_ptr> falhas(paginas.size());
    if (n == 1) {
        try {
            for (const std::vector<size_t> &pagina : paginas.front())
                CalculaGrupo(pedidos, pagina, resultados, destino);
        } catch (...) {
            falhas.front() = std::current_exception();
        }
    } else {
        std::vector<std::thread> threads;
        for (size_t t = 0; t < paginas.size(); ++t)
            if (!paginas[t].empty())
                threads.emplace_back([&, t] {
                    try {
                        const std::unique_ptr<TConexao> conexao = AbrirBancoDeDados(banco);
                        SetConexaoAtual(conexao.get());
                        struct Solta {
                            ~Solta() { SetConexaoAtual(nullptr); }
                        } solta;
                        for (const std::vector<size_t> &pagina : paginas[t])
                            CalculaGrupo(pedidos, pagina, resultados, destino);
                    } catch (...) {
                        falhas[t] = std::current_exception();
                    }
                });
        for (std::thread &th : threads)
            th.join();
    }
    // What the calculating threads handed over is written before the run ends.
    fila.Fecha();
    for (std::thread &th : escritores)
        th.join();
    falhas.insert(falhas.end(), falhasDosGravadores.begin(), falhasDosGravadores.end());
    for (const std::exception_ptr &falha : falhas)
        if (falha)
            std::rethrow_exception(falha);
    return resultados;
}

std::vector<ResultadoFerias> ProgramaECalculaFeriasLote(const std::vector<TPedidoFerias> &ferias, bool adiantamento13,
                                                        int trabalhadores) {
    std::vector<ResultadoFerias> resultados(ferias.size());
    std::vector<PedidoFerias> pedidos;
    std::vector<size_t> origem; // the request of each scheduled vacation
    // The schedules read a page of employees at a time, the holidays once for all of them.
    TProgramacaoFerias programacao;
    std::vector<int> codigos;
    for (const TPedidoFerias &f : ferias)
        codigos.push_back(f.Colaborador);
    std::sort(codigos.begin(), codigos.end());
    codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
    std::map<int, size_t> paginaDoCodigo;
    const std::vector<std::vector<int>> paginas = PaginasDeColaboradores(codigos, Pagina);
    for (size_t k = 0; k < paginas.size(); ++k)
        for (int c : paginas[k])
            paginaDoCodigo[c] = k;
    std::vector<std::vector<size_t>> porPagina(paginas.size());
    for (size_t i = 0; i < ferias.size(); ++i)
        porPagina[paginaDoCodigo[ferias[i].Colaborador]].push_back(i);
    for (const std::vector<size_t> &pagina : porPagina) {
        std::vector<TPedidoFerias> daPagina;
        for (size_t i : pagina)
            daPagina.push_back(ferias[i]);
        programacao.LePagina(daPagina);
        for (size_t i : pagina) {
            const TPedidoFerias &f = ferias[i];
            resultados[i].colaborador = f.Colaborador;
            try {
                PedidoFerias p;
                p.empresa = f.Empresa;
                p.colaborador = f.Colaborador;
                p.periodo = programacao.Programa(f);
                p.pagamento = programacao.UltimoDiaUtilPagto(f);
                p.adiantamento13 = adiantamento13;
                p.recalcular = f.Recalcula;
                pedidos.push_back(std::move(p));
                origem.push_back(i);
            } catch (const EDadosInvalidos &e) {
                Recusa(resultados[i], e.what());
            } catch (const std::exception &e) {
                // The others go on; a request of one vacation raises it again.
                resultados[i].falha = std::current_exception();
                resultados[i].inconsistencias.push_back(
                    {f.Colaborador, 0,
                     Cabeca(f.Empresa, f.Colaborador) + "As férias não foram programadas: " + e.what()});
                ++resultados[i].erros;
            }
        }
    }
    std::vector<ResultadoFerias> calculados = CalculaFeriasLote(pedidos, trabalhadores);
    for (size_t k = 0; k < calculados.size(); ++k)
        resultados[origem[k]] = std::move(calculados[k]);
    return resultados;
}

ResultadoFerias CalculaFerias(const PedidoFerias &pedido) { return Unico(CalculaFeriasLote({pedido})); }

ResultadoFerias ProgramaECalculaFerias(const TPedidoFerias &ferias, bool adiantamento13) {
    return Unico(ProgramaECalculaFeriasLote({ferias}, adiantamento13));
}

} // namespace folha::app
