#pragma once
// The stored normal payroll of a month read back for the host: each employee's payslip (items with
// their description and nature, totals and bases) and the month's accounting, as `folha calcular`,
// `folha holerite` and the demo print it, in text or in the JSON object they share.
#include "platform/Currency.h"

#include <optional>
#include <string>
#include <vector>

namespace folha::app {

struct ItemHolerite {
    int verba = 0;
    std::string descricao;
    std::string natureza; //!< "provento", "desconto", "base" or "informativo"
    Currency referencia, valor;
};

struct Holerite {
    int codcol = 0;
    std::string nome;
    std::string tipo; //!< pay type, with the category where there is one ("mensalista, aprendiz")
    int dependentes_ir = 0;
    std::vector<ItemHolerite> itens;
    Currency proventos, descontos, liquido, base_inss, inss, base_irrf, irrf, base_fgts, fgts;
};

//! One entry of a run's inconsistency list, as the host reports it.
struct InconsistenciaHost {
    int colaborador = 0; //!< 0: not about one employee
    int verba = 0;       //!< 0: not about one pay item
    std::string mensagem;
};

struct FolhaGravada {
    int competencia = 0, empresa = 0;
    std::vector<Holerite> colaboradores;
    Currency debito, credito; //!< accounting entries of the employees shown
};

//! The pay type with the category, as the demo lists the contracts.
std::string TipoDoContrato(int tipo_colaborador, int classe, bool intermitente);

//! The nature of a pay item from its kind (0 earning, 1 discount, 2 and 3 informative) and
//! classification: an informative system item ("9.") is a base or an employer amount ("base").
std::string NaturezaDaVerba(int tipo_codver, const std::string &classificacao);

//! Reads the stored payroll of the company and month from the current connection; only the employees
//! listed when `colaboradores` is not empty.
FolhaGravada LeFolhaGravada(int competencia, int empresa, const std::vector<int> &colaboradores);

//! The JSON object of the commands; `calculados` is the number of employees the run calculated
//! (for a reading: those shown), `sem_valores` those a run calculated with nothing to store (a reading
//! leaves it out). Money with two decimals.
std::string FolhaJson(const FolhaGravada &folha, int calculados, const std::vector<InconsistenciaHost> &lista,
                      std::optional<int> sem_valores = std::nullopt);

//! The payslip of one employee, in text.
std::string HoleriteTexto(const Holerite &h, int competencia);

//! The totals of the payroll (earnings, discounts, net, taxes, accounting) in a few text lines.
std::string ResumoTexto(const FolhaGravada &folha);

} // namespace folha::app
