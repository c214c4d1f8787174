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
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <map>
#include <memory>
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
    if (outroGravou) {
        r.inconsistencias.push_back({r.colaborador, 0,
                                     Cabeca(p.empresa, p.colaborador) + "Já há férias gravadas começando em " +
                                         FormatDateTime("dd/mm/yyyy", p.periodo.FDataIniGozo) +
                                         ": outro programa as gravou ao mesmo tempo e elas foram mantidas; para "
                                         "calculá-las de novo, peça o recálculo."});
        ++r.erros;
        return;
    }
    const TFeriasNoBanco gravada = Gravada(p);
    r.gravadas = postou && gravada.cabecalho;
    if (r.gravadas && gravada.itens == 0)
        // Contracts whose vacation is paid with their months (intermittent, Verde Amarelo) keep the
        // enjoyment and the period's balance with nothing to pay: stored, with no receipt to show.
        r.inconsistencias.push_back(
            {r.colaborador, 0,
             Cabeca(p.empresa, p.colaborador) + "As férias foram gravadas sem valores a pagar (" +
                 TipoDoContrato(c.GetTipoColaborador(), c.GetClasse(), c.GetContratoIntermitente()) +
                 "): ficam registrados o gozo e o saldo do período aquisitivo, sem recibo."});
    for (const std::string &t : avisos.textos) {
        r.inconsistencias.push_back({r.colaborador, 0, Cabeca(p.empresa, p.colaborador) + t});
        r.erros += !r.gravadas;
    }
    if (!r.gravadas && r.erros == 0) {
        r.inconsistencias.push_back({r.colaborador, 0, MotivoSemGravar(c, p)});
        ++r.erros;
    }
    // An advance already paid in the year left the vacation without it: the calculation said so.
    if (r.gravadas && p.adiantamento13 && c.CalculaAd13 && !PagouAdiantamento(p))
        r.inconsistencias.push_back(
            {r.colaborador, 0,
             Cabeca(p.empresa, p.colaborador) +
                 "O adiantamento do 13º salário foi pedido com as férias, mas nenhuma verba de adiantamento "
                 "se aplica ao colaborador: as férias foram gravadas sem ele."});
}

//! The vacations `indices` of `pedidos` (one company, one first payroll month, one employee each, in
//! code order) on one calculation object.
void CalculaGrupo(const std::vector<PedidoFerias> &pedidos, const std::vector<size_t> &indices,
                  std::vector<ResultadoFerias> &resultados) {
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
    // The contracts the selection did not bring.
    for (const auto &[colaborador, i] : porColaborador)
        Recusa(resultados[i], Cabeca(primeiro.empresa, colaborador) + "O contrato não está ativo em " +
                                  std::to_string(referencia % 100) + "/" + std::to_string(referencia / 100) +
                                  " para calcular as férias.");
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
    if (n == 1) {
        for (const std::vector<size_t> &pagina : paginas.front())
            CalculaGrupo(pedidos, pagina, resultados);
        return resultados;
    }
    const std::string banco = con.Database();
    std::vector<std::exception_ptr> falhas(paginas.size());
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
                        CalculaGrupo(pedidos, pagina, resultados);
                } catch (...) {
                    falhas[t] = std::current_exception();
                }
            });
    for (std::thread &th : threads)
        th.join();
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
