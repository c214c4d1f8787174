#pragma once
// The payroll's plain records: results of the legal-table lookups, provision and cost-sharing
// figures, the termination-document export and the records declared for the host.
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <string>
#include <vector>

namespace folha {

//! Result of an INSS lookup.
struct TResultInss {
    Currency BaseINSS;   //!< base the contribution was computed on
    Currency ValINSS;    //!< contribution due
    Currency AliqINSS;   //!< rate
    Currency BaseINSSMV; //!< base declared by the other employments
};

//! Result of an IR lookup; the interpreter keeps one for the month, one for vacation, one for the 13th.
struct TResultIr {
    Currency BaseIR;
    Currency ValIR;
    Currency AliqIR;
    Currency ValDepIR;   //!< deduction of the dependants
    Currency ValDSimpl;  //!< simplified deduction
    Currency ValDifDed;
    Currency BaseIrBruta;
    Currency ValDed;
    Currency ParcelaDeduzir; //!< deductible amount of the bracket
    int TipoDed = 0;         //!< which deduction was used
    Currency OutrasBases;
    Currency DeducoesAnteriores;
    Currency OutrasBasesValIR;
    Currency INSSBaesAnteriores; //!< the name is spelt so in the stored interface
    Currency PensaoBasesAnteriores;
    Currency INSSBasesAnteriores13;
    Currency PensaoBasesAnteriores13;
    Currency ValPorDep; //!< deduction per dependant
    Currency FaixaRedutor;
    Currency BaseBrutaRedutor;
    double IndiceRedutor = 0; //!< factor of the reduction rule (a real, not money)
    Currency LimiteRedutor;
    Currency DescontoRedutor;
    Currency ValorIrAntesRedutor;
};

//! Gross IR figures of the reduction rule, kept for storage and display.
struct TRDadosIRConsulta {
    Currency BaseIRBruta;
    Currency ValorIRBruto;
    Currency BaseIR13Bruta;
    Currency ValorIR13Bruto;
    Currency ValorRedutor;
    Currency Valor13Redutor;

    //! Copies the six amounts of `source` into this record.
    void Copiar(const TRDadosIRConsulta &source);
    //! Sets the six amounts to 0.
    void Clear();
};

//! One cost-centre share of a provision.
struct TDadosRateioProv {
    int FProp = 0;           //!< time of the share
    int FChaveHistorico = 0; //!< history key (order of the source row)
    std::string FClassiCC;   //!< cost-centre classification
    int FCodCC = 0;
    std::string FNomeCC;
};

//! Months of right of a 13th-salary provision month.
struct TProporcionalideProvisao {
    int FPropSalario = 0;
    int FPropInss = 0;
    int FPropFGTS = 0;
    int FPropPIS = 0;
};

//! The two month counts the 13th-salary provision computes for an employee.
struct TPropMesesPBMCol {
    int FTotal = 0; //!< months that count as the divisor
    int FPBM = 0;   //!< months of 13th right in relief months
};

//! Vacation proportions of the split among service takers.
struct TProporcFerias {
    Currency FTotValMes;
    Currency FTotValPer;
    Currency FTotFeriasMes;
    Currency FTotFeriasPerMes;
    Currency FTotFeriasPer;
    Currency FTotFeriasOrd;
};

//! Absence proportions of the split among service takers.
struct TProporcSituacao {
    Currency FTotSitMes;
    Currency FTotSitPer;
};

//! What a payroll discounts of one worker-credit loan instalment.
struct TRetornoDetalheCreditoTrab {
    Currency wValorTotal;
    Currency wValorFolhaNormal;
    Currency wValorFerias;
    Currency wValorAdiantamento;
    Currency wValorTotalParcela;
};

// Records of the termination-document export. Dates in them are texts.

struct TDadosIniciais {
    int FDescIndenizado = 0;
};

struct TDadoGravar {
    int FTIPInsc = 0;
    std::string FCNPJ;
    int FSemana = 0;
    int FSabado = 0;
    int FAviso = 0;
    int FCltFer = 0;
    int FClt13 = 0;
    int FCltAv = 0;
    int FTipoFer = 0;
    int FTipo13 = 0;
    int FQtdFer = 0;
    int FQtd13 = 0;
    int FQtdAv = 0;
    int FMaiorFer = 0;
    int FMaior13 = 0;
    int FMaiorAV = 0;
};

struct TDadosFormaCalculo {
    int FNRDuracaoAvisoPrevio = 0;
    int FTPCalculoMediasVariaveisDecimoTerceiro = 0;
    int FTPDecimoTerceiro = 0;
    int FNRDecimoTerceiroUltimosMesesQuantidade = 0;
    int FNRDecimoTerceiroUltimosMesesMaiores = 0;
    int FTPCalculoMediasVariaveisFerias = 0;
    int FTPFerias = 0;
    int FNRFeriasUltimosMesesQuantidade = 0;
    int FNRFeriasUltimosMesesMaiores = 0;
    int FTPCalculoMediasVariaveisAvisoPrevio = 0;
    int FNRAvisoPrevioUltimosMesesQuantidade = 0;
    int FNRAvisoPrevioUltimosMesesMaiores = 0;
};

struct TDadosEmpregador {
    std::string FTPInscricao;
    std::string FTPInscricaoTomadorObra;
    std::string FNORazaoSocial;
    std::string FNRCnpjCei;
    std::string FNRCnpjEspCees;
    std::string FNRCodigoSindicalEspCees;
    std::string FNRCnpjCeiTomadorObra;
    std::string FCnae;
    std::string FNRCep;
    std::string FEDLogradouro;
    std::string FNREndereco;
    std::string FDSComplemento;
    std::string FNOBairro;
    std::string FNOMunicipio;
    std::string FSGUF;
};

struct TDadosEmpregado {
    std::string FNRPisPasep;
    std::string FNRCpf;
    std::string FNOEmpregado;
    std::string FDTNascimento;
    std::string FNOMae;
    std::string FNRCep;
    std::string FEDLogradouro;
    std::string FNREndereco;
    std::string FDSComplemento;
    std::string FNOBairro;
    std::string FNOMunicipio;
    std::string FSGUF;
    std::string FNRCtps;
    std::string FNRSerieCTPS;
    std::string FSGUfCtps;
};

struct TDadosContrato {
    std::string FNRCbo;
    std::string FNRCnpjEslCees;
    std::string FNRCodicoSindicalEslCees;
    std::string FDTBaseCategoriaProfissional;
    std::string FDTAdmissao;
    std::string FNRTrabalhoSemanal;
    std::string FDTAvisoPrevio;
    std::string FDTAfastamento;
    std::string FTPCausaAfastamento;
    std::string FTPContratoTrabalho;
    std::string FTPComprovacaoEmpregoDuranteAvisoPrevio;
    std::string FTPEmpregadoDispensadoAvisoPrevio;
    Currency FPCPensaoAlimenticiaTRCT;
    Currency FPCPensaoAlimenticiaFGTS;
    std::string FTPCategoriaTrabalhador;
    std::string FNRDependentesIR;
    std::string FNRDependentesSalarioFamilia;
    std::string FDTTerminoContratoPrazoDeterminado;
    std::string FTPContratoTempoParcial;
    std::string FTPTrabalhador;
    std::string FDTQuitacaoRescisao;
};

//! One period of work in a cost centre.
struct TDataRateio {
    int FCC = 0;
    TDateTime FData;
    TDateTime FTime;
    TDateTime FDataFim;
    TDateTime FTimeFim;
    Currency FHoras;
    Currency FHorasProp;
    std::string FDescCC;
    int FOrdem = 0;
    Currency FDSR;
    Currency FDSRProp;
    Currency FPerc;
};

//! The periods of work of one key.
struct TDatasRateio {
    std::string FChave;
    std::vector<TDataRateio> FDatas;
};

// Declared for the host; the payroll itself does not use them.

struct TDatasObrigatoriedade {
    TDateTime IniTabela;
    TDateTime IniNaoPeriod;
    TDateTime IniPeriod;
    TDateTime SST;
    int Grupo = 0;
    int RefDCTFWEB = 0;
    TDateTime ReclamatoriaTrab;
};

struct TInfoCargo {
    int CodPlaFuc = 0;
    int CodTFuc = 0;
    std::string DescTFuc;
    std::string ChaveESocial;
    std::string CBO;
};

struct TImageIndex {
    int FPlay = 0;
    int FPause = 0;
};

struct TFiltro {
    std::string Empresa;
    std::string MultEmpresa;
    std::string Colaborador;
    std::string MultColaborador;
    std::string Contrato;
    std::string DataInicial;
    std::string DataFinal;
    int CentroCusto = 0;
    int OrdemImpressao = 0;
    std::string DataPgtoInicial;
    std::string DataPgtoFinal;
};

} // namespace folha
