#pragma once
// The SEFIP reports of a stored export, read back from its report tables: the company rows with their
// takers and the FGTS guide registered for each company, the employees with their registration data and
// the movements.
#include "platform/Currency.h"

#include <string>
#include <vector>

namespace folha {

struct TRelatorioSefip {
    struct Guia {
        int chave = 0, trabalhadores = 0;
        Currency base, valor;
    };
    struct Tomador {
        std::string inscricao;
        Currency base8, base2, fgts;
    };
    struct Empresa {
        int empresa = 0, referencia = 0, fpas = 0, codigo_recolhimento = 0, modalidade = 0, imposto = 0;
        std::string nome;
        Currency base8, base2, fgts;
        bool tem_guia = false;
        Guia guia;
        std::vector<Tomador> tomadores;
    };
    struct Trabalhador {
        int empresa = 0, codcol = 0, categoria = 0, uf = 0;
        std::string nome, pis, ctps, serie, sigla_uf;
        Currency base_fgts;
    };
    struct Movimento {
        int empresa = 0, codcol = 0;
        std::string codigo, data; //!< data as YYYY-MM-DD
    };
    int exportacao = 0;
    std::vector<Empresa> empresas;
    std::vector<Trabalhador> trabalhadores;
    std::vector<Movimento> movimentos;
};

//! The reports of an export; refused (EDadosInvalidos) for an export that does not exist.
TRelatorioSefip RelatorioSefip(int prExportacao);

} // namespace folha
