// Demo section: the collective agreement signed on 10/02/2026 raises the salaries 3 % from 11/2025; its
// differences of 11/2025, 12/2025 and 01/2026 are paid on 15/04/2026 in one grouped complementary run.
// Each month is stored as a complementary payroll of its own; the income tax of the whole payment is
// computed once and apportioned over the months, the 2025 months taxed apart as income of earlier years
// (RRA, December counting twice with its 13th salary).
#include "CalculoComplementarAgrupado.h"
#include "CalculoFolha.h"
#include "Command.h"

#include "platform/jovconn/uConexao.h"

#include <cstdio>
#include <iostream>

namespace folha::app {
namespace demo_complementar_agrupada {

constexpr int Acordo = 2;
const TDateTime Assinatura = TDateTime::EncodeDate(2026, 2, 10);
const TDateTime Pagamento = TDateTime::EncodeDate(2026, 4, 15);

//! The month's normal payroll as it was paid (those already stored are kept).
void FolhaNormal(int prCompetencia) {
    PedidoCalculo pedido;
    pedido.competencia = prCompetencia;
    pedido.empresa = 1;
    ProgressoCalculo progresso;
    const ResultadoCalculo r = CalculaFolha(pedido, ConexaoAtual()->Database(), progresso);
    std::printf("  folha normal %02d/%04d: %zu colaborador(es) calculado(s), %zu já gravado(s)\n", prCompetencia % 100,
                prCompetencia / 100, r.calculados.size(), r.mantidos.size());
}

//! The clerk registers the agreement (once) and its raise in the salary history: 3 % on the salary in
//! force from 11/2025 on, for the contracts admitted before November.
void RegistraAcordo() {
    TConexao &con = *ConexaoAtual();
    if (!con.Query("select 1 from QRH_EMP_TACCONV where BDCODEMP = 1 and BDCODACCONV = ?", {Variant(Acordo)})
             .rows.empty())
        return;
    con.Execute("insert into QRH_EMP_TACCONV (BDCODEMP, BDCODACCONV, BDDTACCONV, BDDTEFACCONV, BDDTEFACCONVFIM, "
                "BDPAGAMENTO, BDCODTPACCONV, BDDTPGTOBRICONV, BDTIPOPROCESSO) values (1, ?, ?, ?, ?, 1, 1, ?, 0)",
                {Variant(Acordo), Variant(Assinatura), Variant(TDateTime::EncodeDate(2025, 11, 1)),
                 Variant(TDateTime::EncodeDate(2026, 1, 31)), Variant(Assinatura)});
    // The salaries of 2026 already in the history grow with it.
    con.Execute("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.03, 2) where BDCODEMP = 1 and "
                "BDDATAEFEITOHAUM >= '2025-11-01'");
    con.Execute("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, "
                "BDCODMAS) select H.BDCODEMP, H.BDCODCOL, cast(? as date), DATE '2025-11-01', round(H.BDSALBASEHAUM * "
                "1.03, 2), 2 from QRH_EMP_THIST_AUM H where H.BDCODEMP = 1 and H.BDDATAEFEITOHAUM < '2025-11-01' and "
                "not exists (select 1 from QRH_EMP_THIST_AUM L where L.BDCODEMP = H.BDCODEMP and L.BDCODCOL = "
                "H.BDCODCOL and L.BDDATAEFEITOHAUM > H.BDDATAEFEITOHAUM and L.BDDATAEFEITOHAUM <= '2025-11-01')",
                {Variant(Assinatura)});
}

void ShowComplementarAgrupada() {
    FolhaNormal(202511);
    FolhaNormal(202512);
    RegistraAcordo();
    std::cout << "  Acordo coletivo 2 de 10/02/2026: aumento de 3 % a partir de 11/2025, pago em 15/04/2026\n";
    PedidoComplementarAgrupado pedido;
    pedido.empresa = 1;
    pedido.de = 202511;
    pedido.ate = 202601;
    pedido.pagamento = Pagamento;
    pedido.acordo = Acordo;
    const ResultadoComplementarAgrupado r = CalculaComplementarAgrupada(pedido);
    std::cout << "\n" << ResumoComplementarAgrupada(pedido, r);
    std::cout << "  " << r.inconsistencias.size() << " inconsistência(s)\n";
    std::cout << "  (folha calcular --folha complementar --de 202511 --ate 202601 --pagamento 2026-04-15 --adc 2 "
                 "--json calcula de novo e mostra cada mês)\n";
}

RegisterDemoSection section{88,
                            "Folha complementar agrupada de 11/2025 a 01/2026 do acordo coletivo de 02/2026 (RRA)",
                            ShowComplementarAgrupada};

} // namespace demo_complementar_agrupada
} // namespace folha::app
