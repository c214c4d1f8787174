#pragma once
// `folha consulta-anual --plano N`: a plan of lines (formulas and keywords) evaluated month by month for
// the year, stored in QRHF_REL_CONS_ANUAL_CONF and printed from what was stored; and `--define --arquivo
// PLANO.csv --sim`, which loads a plan's lines from a semicolon file (order;description;formula or keyword).
#include <string>
#include <vector>

namespace folha::app {

struct PedidoPlano {
    int ano = 0, plano = 0, de = 0, ate = 0, tipoFolha = 0, empresa = 0, colaborador = 0;
    bool porEmpresa = false, json = false;
    std::string folha = "normal";
};

struct PedidoDefinePlano {
    int plano = 0;
    std::string arquivo;
    bool sim = false;
};

//! One line of a plan.
struct LinhaPlano {
    int ordem = 0;
    std::string descricao, formula;
};

//! Replaces the plan's lines (panel 1) by these, in one transaction, on the open database.
void GravaPlano(int prPlano, const std::vector<LinhaPlano> &prLinhas);

//! The payroll-kind index of the consultation for a --folha name (EDadosInvalidos for another).
int TipoFolhaConsulta(const std::string &nome);

//! Reads and checks a plan file (before any database is opened): each line "order;description;formula".
//! Runs the plan on the open database, stores it and prints it; the exit code.
int ExecutaPlano(const PedidoPlano &p);
//! Loads the plan's lines from the file, replacing its earlier lines (with --sim; without it only shows
//! them); the exit code. The file is read and checked before the database is opened.
int DefinePlano(const PedidoDefinePlano &p, const std::string &caminhoBanco);

} // namespace folha::app
