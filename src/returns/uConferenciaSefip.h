#pragma once
// The SEFIP conference: the export of a month run to the end of its worker loop with the controls of
// the SEFIP screen filled from a request, and what the clerk checks before a file is made (which
// companies go and why not, each worker's totals, the FGTS-Digital gate's verdict, the entries).
#include "platform/TDateTime.h"
#include "returns/uExportacaoSefipDBMGR.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace folha {

struct TPedidoConferenciaSefip {
    enum Folha { Normal, DecimoTerceiro, Complementar };
    int competencia = 0;
    Folha folha = Normal;
    TDateTime pagamento;       //!< complementary payroll: its payment date
    int de = 0, ate = 0;       //!< complementary payroll: the months complemented
    std::vector<int> empresas; //!< none: the active companies
    std::vector<int> colaboradores;
    int recolhimento = 115; //!< collection code: the tax of the companies that collects under it
    int modalidade = 0;     //!< index of the modality combo: 0 blank, 1 "1", 2 "9"
    int contador = 0;       //!< 0: each company's
    TDateTime data_fgts;    //!< payment date of the FGTS for the gate
};

struct TResultadoConferenciaSefip {
    std::vector<TEmpresaSefip> empresas;
    std::vector<TLinhaTrabalhadorSefip> trabalhadores; //!< generated and not generated, in the loop's order
    bool deve_exportar = true, trocou_referencia = false;
    int competencia_arquivo = 0; //!< YYYYMM of the file's header (202402 for a 650 file moved there)
    std::string mensagem;
    struct Bloqueado {
        int empresa, codcol, referencia;
    };
    std::vector<Bloqueado> bloqueados;
    std::vector<std::pair<std::string, std::string>> inconsistencias; //!< kind ("erro", "atencao", "informativo"), text
    int linhas_totalizadas = 0;
};

//! Runs the conference on the current connection. Refused (EDadosInvalidos, nothing changed): an unknown
//! company, a month without a stored payroll of the kind, a collection code no tax of the companies has.
TResultadoConferenciaSefip ConfereSefip(const TPedidoConferenciaSefip &prPedido,
                                        const std::function<void(const TfrStatusProcesso &)> &prProgresso = {});

} // namespace folha
