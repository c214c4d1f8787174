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
    // The file (gera_arquivo): the records written and each file stored with its lines.
    bool gera_arquivo = false;
    bool por_empresa = false;         //!< one file per company
    bool responsavel_empresa = false; //!< the company, not the accountant's office, answers for the file
    int deposito = 1;                 //!< FGTS collection indicator (1 GRF on time, 2 late, 3 late under inspection)
    int indicador_inss = 1;           //!< social-security indicator (1 on time, 2 late, 3 no GPS)
    TDateTime data_inss;              //!< social-security payment date (none: the FGTS date)
};

//! One stored file of an export.
struct TArquivoSefipExportado {
    int arquivo = 0, chave = 0, contador = 0, codigo_recolhimento = 0;
    std::string modalidade;
    std::vector<int> empresas;
    int trabalhadores = 0;
    Currency base_fgts, fgts;
    std::vector<std::string> linhas; //!< in SEFIP order (file, then sort key)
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
    // The file run.
    int exportacao = 0; //!< export number shared by the stored files (0: nothing stored)
    std::vector<TArquivoSefipExportado> arquivos;
    std::vector<TLinhaTrabalhadorSefip> nao_gerados; //!< rows the gate held back
};

//! Runs the conference on the current connection. Refused (EDadosInvalidos, nothing changed): an unknown
//! company, a month without a stored payroll of the kind, a collection code no tax of the companies has.
TResultadoConferenciaSefip ConfereSefip(const TPedidoConferenciaSefip &prPedido,
                                        const std::function<void(const TfrStatusProcesso &)> &prProgresso = {});

//! The whole export: the records of every file, each file stored with its lines in one transaction
//! under one export number. Refused as ConfereSefip.
TResultadoConferenciaSefip ExportaSefip(TPedidoConferenciaSefip prPedido,
                                        const std::function<void(const TfrStatusProcesso &)> &prProgresso = {});

//! A stored SEFIP file as the listing shows it.
struct TArquivoSefipGravado {
    int exportacao = 0, chave = 0, competencia = 0, codigo_recolhimento = 0, linhas = 0;
};

//! The stored files (of a competence, or all when 0), by export and key.
std::vector<TArquivoSefipGravado> ArquivosSefipGravados(int prCompetencia = 0);
//! The stored lines of a file in SEFIP order (sort key, then order of arrival).
std::vector<std::string> LinhasArquivoSefip(int prChave);
//! The keys of an export's files in the order they were stored; refused (EDadosInvalidos) for an unknown one.
std::vector<int> ArquivosDaExportacaoSefip(int prExportacao);

} // namespace folha
