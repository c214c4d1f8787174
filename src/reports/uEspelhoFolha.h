#pragma once
// The payroll mirror as the hosts print it: the builder run a page of employees at a time over the
// stored payroll of a month, and its mirror lines gathered into one block per employee (and per taker or
// cost centre when the emission groups so), with the block's header, two-column lines and sums.
#include "platform/Currency.h"
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace folha {

struct ItemEspelho {
    int verba = 0;
    std::string descricao;
    double referencia = 0;
    Currency valor;
};

struct LinhaEspelho {
    int ordem = 0;
    std::optional<ItemEspelho> provento, desconto;
};

struct BlocoEspelho {
    int codcol = 0, empresa = 0, filial = 0, tomador = 0, centro_custo = 0;
    std::string nome, nome_empresa, desc_tomador, desc_centro_custo, referencia_aux;
    int referencia = 0;                    //!< the payroll's month (the complemented one for a complementary)
    std::string pagamento, descricao_tipo; //!< a complementary or one-off payroll's date (YYYY-MM-DD) and kind
    Currency base_inss, inss, base_irrf, irrf, base_fgts, fgts, grrf;
    double aliquota_efetiva_inss = 0;
    std::vector<LinhaEspelho> linhas;
    Currency proventos, descontos, liquido; //!< sums of the earnings and deductions proper (kinds 0 and 1)
};

//! What the mirror shows: the payroll kind and month, a company, optional employees and taker, the
//! emission grouping (0 company, 1 taker, 2 cost centre) and the situation filter. The month is the
//! complemented one for the complementary payroll (ccFolhaComplementar) and the payment month for the
//! complementary payrolls of a payment month (ccCompetenciaeSocial) and the one-off payroll (ccPLR).
struct PedidoEspelho {
    TTipoComboCalc tipo = TTipoComboCalc::ccFolhaNormal;
    int competencia = 0;
    int pagamento = 0;   //!< YYYYMMDD: only the payroll paid that day (complementary and one-off); 0: all
    int tipo_avulsa = 0; //!< the one-off payroll's kind (BDCODTCA); 0: every kind
    //! The stored termination previews of that date (YYYYMMDD) instead of a payroll; 0: none.
    int previa_rescisao = 0;
    int empresa = 0;
    std::vector<int> colaboradores;
    int tomador = 0; //!< 0: every taker
    int emissao = 0;
    TSituacaoFuncionario situacao = TSituacaoFuncionario::tcTodosFuncionarios;
};

struct TotaisEspelho {
    int colaboradores = 0; //!< employees shown (an employee split among takers counts once)
    int blocos = 0;
    Currency proventos, descontos, liquido;
};

//! Codes of the employees with a stored payroll of the kind in the month (the selected ones when given).
std::vector<int> ColaboradoresComFolha(const PedidoEspelho &prPedido);

//! Runs the builder over the employees, a page at a time, and hands each block to prBloco in the mirror's
//! order. prParar, asked before each page and each block, ends the reading early (what was handed over
//! stays valid).
TotaisEspelho LeEspelho(const PedidoEspelho &prPedido, const std::function<void(const BlocoEspelho &)> &prBloco,
                        const std::function<bool()> &prParar = {},
                        const std::function<void(int feitos, int total)> &prProgresso = {});

//! The blocks of a filled mirror data set, in its order.
std::vector<BlocoEspelho> BlocosDoEspelho(TClientDataSet &prDados);

} // namespace folha
