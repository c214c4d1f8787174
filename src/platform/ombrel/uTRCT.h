#pragma once
// The HomologNet termination document (TRCT): the Labour Ministry's import of a termination, built call by
// call and written as UTF-8 XML. Each call adds one element in the order it is made, its values as child
// elements named after the fields of the records (without their F); texts are escaped by the writer, so
// names with "&", "<" or accents come out as given. The layout is described in docs/homolognet.md.
#include "platform/Currency.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace folha {

class TTRCT {
public:
    TTRCT();
    ~TTRCT();
    TTRCT(const TTRCT &) = delete;
    TTRCT &operator=(const TTRCT &) = delete;

    //! The layout version written on the root element.
    void SetVersao(const std::string &prVersao) { FVersao = prVersao; }
    //! Starts a new, empty document of the kind (the export makes "Empregador" documents).
    void NovoArquivo(const std::string &prTipo);

    //! Weekly rest and Saturday indicators: 1 indemnified, 2 not.
    void AddDadosIniciais(int prDescansoSemanal, int prSabado);
    //! The notice days and the averages rules of the 13th salary, vacation and notice.
    void AddFormaCalculo(int prNRDuracaoAvisoPrevio, int prTPCalculoMediasVariaveisDecimoTerceiro,
                         int prTPDecimoTerceiro, int prNRDecimoTerceiroUltimosMesesQuantidade,
                         int prNRDecimoTerceiroUltimosMesesMaiores, int prTPCalculoMediasVariaveisFerias,
                         int prTPFerias, int prNRFeriasUltimosMesesQuantidade, int prNRFeriasUltimosMesesMaiores,
                         int prTPCalculoMediasVariaveisAvisoPrevio, int prNRAvisoPrevioUltimosMesesQuantidade,
                         int prNRAvisoPrevioUltimosMesesMaiores);
    //! The employer's registration, name, union entity, work-site taker and CNAE.
    void AddEmpregador(const std::string &prTPInscricao, const std::string &prTPInscricaoTomadorObra,
                       const std::string &prNORazaoSocial, const std::string &prNRCnpjCei,
                       const std::string &prNRCnpjEspCees, const std::string &prNRCodigoSindicalEspCees,
                       const std::string &prNRCnpjCeiTomadorObra, const std::string &prCnae);
    void AddEnderecoEmpregador(const std::string &prNRCep, const std::string &prEDLogradouro,
                               const std::string &prNREndereco, const std::string &prDSComplemento,
                               const std::string &prNOBairro, const std::string &prNOMunicipio,
                               const std::string &prSGUF);
    void AddEmpregado(const std::string &prNRPisPasep, const std::string &prNRCpf, const std::string &prNOEmpregado,
                      const std::string &prDTNascimento, const std::string &prNOMae);
    void AddEnderecoEmpregado(const std::string &prNRCep, const std::string &prEDLogradouro,
                              const std::string &prNREndereco, const std::string &prDSComplemento,
                              const std::string &prNOBairro, const std::string &prNOMunicipio,
                              const std::string &prSGUF);
    void AddEmpregadoCTPS(const std::string &prNRCtps, const std::string &prNRSerieCTPS, const std::string &prSGUfCtps);
    void AddContrato(const std::string &prNRCbo, const std::string &prNRCnpjEslCees,
                     const std::string &prNRCodicoSindicalEslCees, const std::string &prDTBaseCategoriaProfissional,
                     const std::string &prDTAdmissao, const std::string &prNRTrabalhoSemanal,
                     const std::string &prDTAvisoPrevio, const std::string &prDTAfastamento,
                     const std::string &prTPCausaAfastamento, const std::string &prTPContratoTrabalho,
                     const std::string &prTPComprovacaoEmpregoDuranteAvisoPrevio,
                     const std::string &prTPEmpregadoDispensadoAvisoPrevio, Currency prPCPensaoAlimenticiaTRCT,
                     Currency prPCPensaoAlimenticiaFGTS, const std::string &prTPCategoriaTrabalhador,
                     const std::string &prNRDependentesIR, const std::string &prNRDependentesSalarioFamilia,
                     const std::string &prDTTerminoContratoPrazoDeterminado,
                     const std::string &prTPContratoTempoParcial, const std::string &prTPTrabalhador,
                     const std::string &prDTQuitacaoRescisao);
    //! An acquisition period: start and end (YYYYMMDD), "2" settled or "1" not, its absences.
    void AddPeriodoAquisitivo(const std::string &prInicio, const std::string &prFim, const std::string &prQuitadas,
                              const std::string &prFaltas);
    //! Opens the 13th-salary section.
    void AddDecimoTerceiro();
    //! A 13th salary of an earlier year: year, paid (1) and the averages kind.
    void AddDecimoTerceiro(int prAno, int prPago, int prTipo);
    //! Unjustified absences (and suspension days) of a month YYYYMM of the termination year.
    void AddFaltaInjustificada(int prAnoMes, int prDias);
    //! A leave movement: its SEFIP code and date (YYYYMMDD).
    void AddMovimentacao(const std::string &prCodigo, const std::string &prData);

    //! Opens the financial part, then its salaries.
    void AddFinanceiro();
    void AddSalarios();
    //! Opens the salary entry of a month; the rubrics that follow belong to it.
    void NewSalario();
    void AddSalario(int prAnoMes, int prFormacao, int prTipoSalarioFixo);
    void AddRubrica(int prCodigo, Currency prValor, const std::string &prTexto, Currency prBase, Currency prQuantidade,
                    Currency prPercentual, Currency prHoras);
    void AddRubricaExterna(int prCodigo, Currency prValor, const std::string &prIncidencia, const std::string &prBase);
    void AddNRQuantidadeDsr(int prQuantidade);
    void AddVLSalarioLiquidoMesAnteriorRescisao(Currency prValor);
    //! The fixed discounts of the termination month, in the document's order.
    void AddDesconto(Currency prAdSalarial, Currency prAd13, Currency prFaltas, Currency prValeTransporte,
                     Currency prValeAlimentacao, Currency prReservado1, Currency prReservado2, Currency prReservado3,
                     Currency prInden480CLT, Currency prPrevidPrivada, Currency prReservado4,
                     Currency prContribSindical, Currency prOutrasDeducoesIRRF);
    void AddOutro(int prCodigo, Currency prValor, const std::string &prIncidencia);
    //! A code the document uses and its description: kind 2 external rubric, kind 3 other discount.
    void AddCodigo(int prTipo, int prCodigo, const std::string &prDescricao);

    //! Writes the document to the path (UTF-8, indented); raises EDadosInvalidos when it cannot be written.
    void SalvarArquivo(const std::string &prArquivo);
    //! Marks the document as gathered only in part: the root carries `incompleto` with the reason, so that
    //! nobody hands it on as a whole termination and a later export knows it may take its place.
    void MarcaIncompleto(const std::string &prMotivo);
    //! True when the file holds a whole document: it reads back as XML and its root is not marked incomplete.
    static bool ArquivoCompleto(const std::string &prArquivo);
    //! The document as text (what SalvarArquivo writes).
    std::string Texto() const;

private:
    void AddEndereco(const char *prSecao, const std::string &prNRCep, const std::string &prEDLogradouro,
                     const std::string &prNREndereco, const std::string &prDSComplemento, const std::string &prNOBairro,
                     const std::string &prNOMunicipio, const std::string &prSGUF);
    using TCampos = std::vector<std::pair<const char *, std::string>>;
    //! Appends an element with a child element per field to the parent.
    static void Elemento(pugi::xml_node prPai, const char *prNome, const TCampos &prCampos);
    pugi::xml_node Raiz();
    pugi::xml_node Secao(const char *prNome);
    pugi::xml_node Financeiro();
    pugi::xml_node DestinoRubrica();

    std::unique_ptr<pugi::xml_document> FDoc;
    std::string FVersao;
    std::unique_ptr<pugi::xml_node> FSalario; //!< the salary entry open (none before NewSalario)
    std::unique_ptr<pugi::xml_node> FDecimo;  //!< the 13th-salary section open
};

//! An external rubric or an "other" discount of the termination month.
struct TDadosRubricasDescProd {
    int wCodigo = 0;
    std::string wDescricao;
    std::string wIncidencia; //!< "1"/"0" for FGTS, INSS and IR
    std::string wBaseCalc;   //!< "1"/"0" for the 13th, vacation and notice averages
    Currency wValor;
};

//! A rubric's or discount's amounts.
struct TValorRubrica {
    int wCodigo = 0;
    Currency wValor, wQtd, wPerc, wBaseCalc;
};

//! The rubric and discount lists of the termination month, in the order of their first addition. A code
//! added again adds its value (and keeps its first texts, quantity, percentage and base).
class TListaAuxiliarHN {
public:
    void AddRubExterna(int prCodigo, const std::string &prDescricao, const std::string &prIncidencia,
                       const std::string &prBase, Currency prValor);
    void AddOutosDesc(int prCodigo, const std::string &prDescricao, const std::string &prIncidencia,
                      const std::string &prBase, Currency prValor);
    void AddValorRub(int prCodigo, Currency prValor, Currency prQtd, Currency prPerc, Currency prBaseCalc);
    void AddValorDesc(int prCodigo, Currency prValor, Currency prQtd, Currency prPerc, Currency prBaseCalc);
    //! Empties the four lists (each employee's document starts without the rubrics of the one before).
    void Limpa();
    //! The entry of the code (as text) in a list of descriptions; nullptr when absent.
    static const TDadosRubricasDescProd *Busca(const std::vector<TDadosRubricasDescProd> &prLista,
                                               const std::string &prCodigo);

    std::vector<TDadosRubricasDescProd> FListaRubricasExternas, FListaOutrosDesc;
    std::vector<TValorRubrica> FListaValorRubricas, FListaValorDescontos;
};

} // namespace folha
