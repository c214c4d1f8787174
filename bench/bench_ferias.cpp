// Vacations of the benchmark company's employees as `folha ferias` runs them, on one thread: each
// scheduled on the employee's oldest open acquisition period, calculated, stored and posted in its own
// transaction. Two roads over the same N generated employees (copies of the demo contract kinds), on
// two copies of the database: one vacation at a time (`--colaborador N`, a calculation object each),
// and the batch (`--colaborador N,M,...`, the company's vacations on one object). Vacations per second
// of each, an employee without a completed period being refused and counted. N is 1,000 unless given;
// a road named alone ("um" or "lote") is the only one run.
// Usage: bench_ferias [N] [um|lote]
#include "../app/CalculoFerias.h"
#include "BancoDemo.h"
#include "GeradorColaboradores.h"

#include "payroll/vacation/uFeriasGravadas.h"
#include "platform/Exceptions.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

using namespace folha;

namespace {

//! 20 days from 19/01/2026 (over January and February) and 10 sold, for each generated employee.
std::vector<TPedidoFerias> Pedidos(int n) {
    std::vector<TPedidoFerias> pedidos;
    for (int i = 0; i < n; ++i) {
        TPedidoFerias pedido;
        pedido.Empresa = 1;
        pedido.Colaborador = 100001 + i;
        pedido.Inicio = TDateTime::EncodeDate(2026, 1, 19);
        pedido.Dias = 20;
        pedido.Abono = 10;
        pedidos.push_back(pedido);
    }
    return pedidos;
}

struct Contagem {
    int gravadas = 0, recusadas = 0, nao_gravadas = 0;
    void Conta(const app::ResultadoFerias &r) {
        if (r.gravadas)
            ++gravadas;
        else if (r.recusadas)
            ++recusadas;
        else
            ++nao_gravadas;
    }
};

//! Runs `road` on a fresh database of N employees and prints its rate.
bool Mede(const char *arquivo, const char *nome, int n, const std::function<void(const std::vector<TPedidoFerias> &, Contagem &)> &road) {
    bench::BancoDemo banco(std::string("ferias-") + arquivo);
    bench::GeraColaboradores(*banco.con, n, 202601);
    const std::vector<TPedidoFerias> pedidos = Pedidos(n);
    Contagem c;
    const auto inicio = std::chrono::steady_clock::now();
    road(pedidos, c);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    std::printf("N=%d, %s: %d vacations stored in %.1f s, %.1f per second (1 thread); %d refused, %d not stored\n",
                n, nome, c.gravadas, s, n / s, c.recusadas, c.nao_gravadas);
    // The receipts read back, as `holerite --folha ferias` and the command's JSON read them.
    const auto leitura = std::chrono::steady_clock::now();
    const TotaisFolha t = LeFeriasGravadas(SelecaoFolha{202601, 1, true, {}}, nullptr);
    std::printf("  %d receipts read back in %.2f s\n", t.colaboradores,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - leitura).count());
    return c.gravadas > 0;
}

} // namespace

int main(int argc, char **argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
    const std::string so = argc > 2 ? argv[2] : "";
    try {
        const bool um = so == "lote" || Mede("um", "one at a time", n, [](const std::vector<TPedidoFerias> &pedidos, Contagem &c) {
            for (const TPedidoFerias &p : pedidos)
                c.Conta(app::ProgramaECalculaFeriasLote({p}, false).front());
        });
        const bool lote = so == "um" || Mede("lote", "batch", n, [](const std::vector<TPedidoFerias> &pedidos, Contagem &c) {
            for (const app::ResultadoFerias &r : app::ProgramaECalculaFeriasLote(pedidos, false))
                c.Conta(r);
        });
        return um && lote ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "N=%d: %s\n", n, e.what());
        return 1;
    }
}
