// Vacations of the benchmark company's employees as `folha ferias` runs them, one after the other on
// one thread: each scheduled on the employee's oldest open acquisition period, calculated, stored and
// posted in its own transaction. Vacations per second, over N generated employees (copies of the demo
// contract kinds), 1,000 unless given; an employee without a completed period is refused and counted.
// Usage: bench_ferias [N]
#include "../app/CalculoFerias.h"
#include "BancoDemo.h"
#include "GeradorColaboradores.h"

#include "platform/Exceptions.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace folha;

int main(int argc, char **argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
    try {
        bench::BancoDemo banco("ferias");
        bench::GeraColaboradores(*banco.con, n, 202601);
        int gravadas = 0, recusadas = 0;
        const auto inicio = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) {
            TPedidoFerias pedido;
            pedido.Empresa = 1;
            pedido.Colaborador = 100001 + i;
            pedido.Inicio = TDateTime::EncodeDate(2026, 1, 19); // over January and February
            pedido.Dias = 20;
            pedido.Abono = 10;
            try {
                gravadas += app::ProgramaECalculaFerias(pedido, false).gravadas;
            } catch (const EDadosInvalidos &) {
                ++recusadas;
            }
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        std::printf("N=%d: %d vacations stored in %.1f s, %.1f per second (1 thread); %d refused\n", n, gravadas, s,
                    (gravadas + recusadas) / s, recusadas);
        return gravadas > 0 ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "N=%d: %s\n", n, e.what());
        return 1;
    }
}
