#pragma once
// The FGTS individualisation of a month over companies, as the hosts run it: the selection, the
// engine company by company (each company's values and audit entry written in one transaction), and
// the totals per company and rate read back from the stored payrolls before and after.
#include "platform/Currency.h"
#include "returns/fgts/uIndSefip.h"

#include <string>
#include <vector>

namespace folha {

class TfrStatusProcesso;

//! One rate of one company: the sum of the bases, its FGTS at the rate cut to two decimals, and the FGTS
//! the stored payrolls hold (terminations that go through the GRRF left out).
struct TTotalPercentualFGTS {
    Currency Percentual, Base, FGTSCalculado, FGTSAntes, FGTSDepois;
};

//! An employee's stored FGTS under one taker after the run, by kind.
struct TFGTSColaborador {
    int CodCol = 0, CodTPCC = 0;
    Currency FN, FE, FGTS13FN, A13, S13;
};

struct TEmpresaIndividualizada {
    int Empresa = 0;
    int CodigoRecolhimento = 115;
    std::vector<TTotalPercentualFGTS> Percentuais;
    //! The employees whose FGTS the run changed, with what their payrolls now store.
    std::vector<TFGTSColaborador> Colaboradores;
    std::string TextoLog; //!< the audit entry's employee line ("" when nothing changed)
};

struct TResultadoIndividualizacaoFGTS {
    int Competencia = 0;
    std::vector<TEmpresaIndividualizada> Empresas;
    int Linhas = 0; //!< rows of the selection
};

class TIndividualizacaoFGTS {
public:
    //! Individualises the month's FGTS of the companies (all of them when empty). prStatus (may be null)
    //! shows the progress, row by row.
    static TResultadoIndividualizacaoFGTS Executa(int prRef, const std::vector<int> &prEmpresas,
                                                  TfrStatusProcesso *prStatus = nullptr);
    //! The companies with a stored payroll FGTS row in the month, among prEmpresas (all when empty).
    static std::vector<int> EmpresasComFolha(int prRef, const std::vector<int> &prEmpresas);
};

} // namespace folha
