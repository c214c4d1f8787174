#include "payroll/other/selfemployed/uCalculoServicoAutonomo.h"

#include "payroll/other/selfemployed/uCalculoAutonomoDBMGR.h"
#include "payroll/other/selfemployed/uVerbasCalculoAutonomoDBMGR.h"

#include "engine/uIntCalc.h"
#include "foundation/uInssFaixasDBMGR.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uArrayComplemento.h"
#include "platform/jovcomp/uConfContasOnline.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uUfMGR.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "platform/ombrel/uRHTypes.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <tuple>

namespace folha {

namespace {

// The self-employed worker who serves a company contributes 11 % of his pay, the company withholding it
// (Lei 8.212/1991 art. 21 §2 I and art. 30 §4; Lei 10.666/2003 art. 4), up to the ceiling summed over
// every source of the month (IN RFB 2.110/2022 art. 64-66); the rate is the interpreter's
// (TIntCalc::TipoInssContribuinte).
// A road carrier's SEST and SENAT, on his contribution base (Lei 8.706/1993 art. 7; IN RFB 2.110/2022
// art. 55 and 56).
const Currency kAliqSest = Currency::FromRaw(15000);  // 1.5 %
const Currency kAliqSenat = Currency::FromRaw(10000); // 1.0 %
// The categories of the road carriers (and their auxiliaries), who owe SEST and SENAT.
bool CategoriaTransportador(int c) { return c == 15 || c == 16 || c == 18 || c == 23 || c == 25; }

const Currency kCem = Currency::FromUnits(100);

// The financial module's process of the expenses of self-employed services.
constexpr int tpcServAutonomos = 5;

int RefDe(TDateTime d) { return d.Year() * 100 + d.Month(); }

std::string DataTexto(TDateTime d) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d/%02d/%04d", d.Day(), d.Month(), d.Year());
    return t;
}

bool Verdade(const Variant &v) {
    if (v.IsNull())
        return false;
    std::string s = v.AsString();
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s == "TRUE" || s == "T" || s == "1" || s == "S";
}

//! The company's item of a role (a classification), for the worker's class or for every class; 0 when the
//! company has none.
struct TVerbaPapel {
    int Verba = 0;
    std::string Descricao;
};
TVerbaPapel LeVerbaDaEmpresa(int prEmp, int prClasse, const std::string &prClassificacao) {
    const TQueryResult r = ConexaoAtual()->Query(
        "select first 1 e.BDCODVER, v.BDDESCVER from QRHF_BASE_TVERBASEMP e join QRH_BASE_TVERBAS v on "
        "v.BDCODVER = e.BDCODVER where e.BDCODEMP = ? and e.BDCLASSIFVEREMP = ? and e.BDCLASSECOL in (?, -1) "
        "and e.BDTIPOCOL in (0, -1) order by e.BDCLASSECOL desc, e.BDTIPOCOL desc",
        {Variant(prEmp), Variant(prClassificacao), Variant(prClasse)});
    if (r.rows.empty())
        return {};
    return {r.rows[0][0].AsInteger(), r.rows[0][1].AsString()};
}

} // namespace

TCalculoServicoAutonomo::TCalculoServicoAutonomo() = default;

// The company's items and the register do not change during a run: each is read once for its services.
std::pair<int, std::string> TCalculoServicoAutonomo::VerbaDaEmpresa(int prEmp, int prClasse,
                                                                    const std::string &prClassificacao) {
    const auto chave = std::make_tuple(prEmp, prClasse, prClassificacao);
    auto it = FVerbasDaEmpresa.find(chave);
    if (it == FVerbasDaEmpresa.end()) {
        const TVerbaPapel v = LeVerbaDaEmpresa(prEmp, prClasse, prClassificacao);
        it = FVerbasDaEmpresa.emplace(chave, std::make_pair(v.Verba, v.Descricao)).first;
    }
    return it->second;
}

const TCalculoServicoAutonomo::TCadastroVerba *TCalculoServicoAutonomo::CadastroDaVerba(int prVerba, int prRef) {
    const auto chave = std::make_pair(prVerba, prRef);
    auto it = FCadastroVerbas.find(chave);
    if (it == FCadastroVerbas.end()) {
        const TQueryResult v = ConexaoAtual()->Query(
            "select v.BDDESCVER, v.BDCLAVER, coalesce(ref.BDTIPOCODVER, 0) from QRH_BASE_TVERBAS v left join "
            "QRH_BASE_TVERBAS_REF ref on ref.BDCODVER = v.BDCODVER and ref.BDREFVER = (select max(r2.BDREFVER) from "
            "QRH_BASE_TVERBAS_REF r2 where r2.BDCODVER = v.BDCODVER and r2.BDREFVER <= ?) where v.BDCODVER = ?",
            {Variant(prRef), Variant(prVerba)});
        std::optional<TCadastroVerba> c;
        if (!v.rows.empty()) {
            const auto &li = v.rows[0];
            c = TCadastroVerba{li[0].AsString(), li[1].IsNull() ? "" : li[1].AsString(), li[2].AsInteger()};
        }
        it = FCadastroVerbas.emplace(chave, c).first;
    }
    return it->second ? &*it->second : nullptr;
}
TCalculoServicoAutonomo::~TCalculoServicoAutonomo() = default;

Currency TCalculoServicoAutonomo::CorrigeSESTSENAT(Currency prBaseAnterior, Currency prBaseAtual, Currency prPerc) {
    const Currency atual = CortaJOV(prBaseAtual * prPerc / kCem, 2);
    if (prBaseAnterior.IsZero())
        return atual;
    const Currency anterior = CortaJOV(prBaseAnterior * prPerc / kCem, 2);
    const Currency mes = CortaJOV((prBaseAnterior + prBaseAtual) * prPerc / kCem, 2);
    return atual + (mes - anterior - atual);
}

void TCalculoServicoAutonomo::CorrigeSESTSENAT(std::vector<TItemServicoAutonomo> &prItens, Currency prBaseAnterior,
                                               Currency prBaseAtual) {
    if (prBaseAnterior.IsZero())
        return;
    for (const char *classificacao : {"9.010.0.9", "9.010.0.A"}) {
        const auto item = std::find_if(prItens.begin(), prItens.end(),
                                       [&](const TItemServicoAutonomo &i) { return i.Classificacao == classificacao; });
        if (item == prItens.end())
            continue;
        const Currency anterior = CortaJOV(prBaseAnterior * item->Referencia / kCem, 2);
        const Currency mes = CortaJOV((prBaseAnterior + prBaseAtual) * item->Referencia / kCem, 2);
        if (mes != anterior + item->Valor)
            item->Valor += mes - anterior - item->Valor;
    }
}

Currency TCalculoServicoAutonomo::BaseInssAnteriorDaLotacao() {
    FFiltroLotacao = true;
    const Currency base = GetBINSS_Ant();
    FFiltroLotacao = false;
    return base;
}

void TCalculoServicoAutonomo::CorrigeSESTSENAT(TServicoCalculado &s) {
    CorrigeSESTSENAT(s.Itens, BaseInssAnteriorDaLotacao(), s.BaseSestSenat);
    auto valorDe = [&](const char *classificacao) {
        const auto item = std::find_if(s.Itens.begin(), s.Itens.end(),
                                       [&](const TItemServicoAutonomo &i) { return i.Classificacao == classificacao; });
        return item == s.Itens.end() ? Currency() : item->Valor;
    };
    s.Sest = valorDe("9.010.0.9");
    s.Senat = valorDe("9.010.0.A");
    s.Itens.erase(std::remove_if(s.Itens.begin(), s.Itens.end(),
                                 [](const TItemServicoAutonomo &i) {
                                     return (i.Classificacao == "9.010.0.9" || i.Classificacao == "9.010.0.A") &&
                                            i.Valor.IsZero();
                                 }),
                  s.Itens.end());
}

bool TCalculoServicoAutonomo::EhTerceiroAtual() {
    if (!FAtual.Servico)
        return false;
    const int ter = FAtual.Servico->CodTer;
    const bool temVinculos = FTerc_MVincDAO.TemVinculos(ter);
    FTerc_VincDAO.Locate(ter);
    return temVinculos;
}

Currency TCalculoServicoAutonomo::GetPercINSS() const {
    return (FAtual.Servico && FAtual.Servico->AcordoInss) || FAtual.TemVerbasTransportador ? Currency()
                                                                                           : FAtual.PercTranspInss;
}

namespace {
TPosicaoServico PosicaoInss(const TServicoCalculado &s) { return {s.CodEmp, s.CodTer, s.CodServ, s.DataServ, s.Hora}; }
TPosicaoServico PosicaoIr(const TServicoCalculado &s) { return {s.CodEmp, s.CodTer, s.CodServ, s.DataPag, s.Hora}; }
} // namespace

Currency TCalculoServicoAutonomo::GetBINSSMultVinc() const {
    return !FAtual.Servico || FAtual.Servico->AcordoInss ? Currency() : FAtual.BaseInssVinculos;
}
Currency TCalculoServicoAutonomo::GetVINSSMultVinc() const {
    return !FAtual.Servico || FAtual.Servico->AcordoInss ? Currency() : FAtual.InssVinculos;
}
// The person's month is loaded by the service's calculation when there is one (its loaders), else here.
void TCalculoServicoAutonomo::CarregaMesInss(const TServicoCalculado &s) {
    if (FCalculo && FCalculo->FServico == this)
        FCalculo->getSQLMultiplosContradosINSS(s.Cpf, s.CodEmp, s.RefInss, s.CodTer);
    else
        FDAOMultContratos.CarregaApuracaoINSS(s.Cpf, s.RefInss, s.CodTer);
}
void TCalculoServicoAutonomo::CarregaMesIrrf(const TServicoCalculado &s) {
    if (FCalculo && FCalculo->FServico == this)
        FCalculo->getSQLMultiplosContradosIRRF(s.Cpf, s.CodEmp, s.RefIr, s.CodTer);
    else
        FDAOMultContratos.CarregaApuracaoIRRF(s.Cpf, s.RefIr, s.CodTer);
}

// The person's month: the control rows of the services stored so far answer (by CPF, whichever company paid
// him); a month in which none is stored yet for him falls back to the third party's stored records of the
// window, which the record managers loaded for the service.
Currency TCalculoServicoAutonomo::GetBINSS_Ant() {
    if (!FAtual.Servico || FAtual.Servico->AcordoInss)
        return Currency();
    const TServicoCalculado &s = *FAtual.Servico;
    CarregaMesInss(s);
    if (FDAOMultContratos.fExisteCalculoINSS(PosicaoInss(s)))
        return FDAOMultContratos.getBaseMultiplosVinculosINSS(PosicaoInss(s), true,
                                                              FFiltroLotacao ? std::to_string(s.CodLotacao) : "*");
    return FDAOCalcAutonomoINSSMV
               ? FDAOCalcAutonomoINSSMV->GetBaseINSSAnterior(s.CodEmp, s.CodTer, s.DataServ, s.Hora, s.CodServ)
               : Currency();
}
Currency TCalculoServicoAutonomo::GetVINSS_Ant() {
    if (!FAtual.Servico || FAtual.Servico->AcordoInss)
        return Currency();
    const TServicoCalculado &s = *FAtual.Servico;
    CarregaMesInss(s);
    if (FDAOMultContratos.fExisteCalculoINSS(PosicaoInss(s)))
        return FDAOMultContratos.getValorMultiplosVinculosINSS(PosicaoInss(s), true);
    return FDAOCalcAutonomoINSSMV
               ? FDAOCalcAutonomoINSSMV->GetValorINSSAnterior(s.CodEmp, s.CodTer, s.DataServ, s.Hora, s.CodServ)
               : Currency();
}
Currency TCalculoServicoAutonomo::GetBIR_Ant_semDesconto() {
    if (!FAtual.Servico)
        return Currency();
    const TServicoCalculado &s = *FAtual.Servico;
    CarregaMesIrrf(s);
    if (FDAOMultContratos.fExisteCalculoIRRF(PosicaoIr(s)))
        return FDAOMultContratos.getBaseMultiplosVinculosIRRF(PosicaoIr(s), true, true);
    return FDAOCalcAutonomoIRRFMV
               ? FDAOCalcAutonomoIRRFMV->GetBaseIRAnterior(s.CodEmp, s.CodTer, s.DataPag, s.DataServ, s.Hora, s.CodServ,
                                                           false, Currency(), Currency(), false)
               : Currency();
}
Currency TCalculoServicoAutonomo::GetBIR_Ant() {
    if (!FAtual.Servico)
        return Currency();
    return GetBIR_Ant_semDesconto() - GetDeducoesIR_Ant();
}
Currency TCalculoServicoAutonomo::GetDeducoesIR_Ant() {
    if (!FAtual.Servico)
        return Currency();
    const TServicoCalculado &s = *FAtual.Servico;
    CarregaMesIrrf(s);
    if (FDAOMultContratos.fExisteCalculoIRRF(PosicaoIr(s)))
        return FDAOMultContratos.getDeducoesIRRFAnterior(PosicaoIr(s));
    return FDAOCalcAutonomoIRRFMV
               ? FDAOCalcAutonomoIRRFMV->GetBaseIRAnterior(s.CodEmp, s.CodTer, s.DataPag, s.DataServ, s.Hora, s.CodServ,
                                                           FAtual.Simplificado, Currency(), s.Inss, true)
               : Currency();
}
Currency TCalculoServicoAutonomo::GetVIR_Ant() {
    if (!FAtual.Servico)
        return Currency();
    const TServicoCalculado &s = *FAtual.Servico;
    CarregaMesIrrf(s);
    if (FDAOMultContratos.fExisteCalculoIRRF(PosicaoIr(s)))
        return FDAOMultContratos.getValorMultiplosVinculosIRRF(PosicaoIr(s), true);
    return FDAOCalcAutonomoIRRFMV ? FDAOCalcAutonomoIRRFMV->GetValorIRAnterior(s.CodEmp, s.CodTer, s.DataPag,
                                                                               s.DataServ, s.Hora, s.CodServ)
                                  : Currency();
}

TServicoCalculado TCalculoServicoAutonomo::Calcula(int prEmp, int prTer, int prServ) {
    TConexao &con = *ConexaoAtual();
    const TQueryResult r = con.Query(
        "select s.BDDATASERV, s.BDDATAPAGSERV, coalesce(extract(hour from s.BDHORASERV) * 3600 + extract(minute from "
        "s.BDHORASERV) * 60 + cast(extract(second from s.BDHORASERV) as integer), 0), "
        "coalesce(s.BDVALORSERV, 0), coalesce(s.BDPERCISS, 0), coalesce(s.BDSALBASECOL, 0), s.BDNRDOC, s.BDCODCID, "
        "s.BDCODATVM, s.bdlannovo, t.BDNOMTER, t.BDCPFTER, coalesce(rh.BDCODCLA, 0), coalesce(cla.BDGRUPOCLA, 0), "
        "coalesce(rpa.BDCATEGORIACOL, 13), coalesce(rpa.BDPERTRANSPINSSTER, 0), coalesce(rpa.BDPERTRANSPIRTER, 0), "
        "rpa.BDUTILIZADESCSIMPLIFICADO, "
        "s.BDCODTER, (select e.BDCODCID from TEMPRESAS e where e.BDCODEMP = s.BDCODEMP), s.BDDATACONTABILIZACAO, "
        "coalesce(s.BDCODLOTACAO, rpa.BDCODLOTACAO, 0) from QRH_BASE_TSERVTERC s join TTERCEIRO t on t.BDCODTER = "
        "s.BDCODTER "
        "left join TTERCEIRO_RH rh on rh.BDCODTER = s.BDCODTER left join QRH_BASE_TCLASSE cla on cla.BDCODCLA = "
        "rh.BDCODCLA left join QRH_BASE_TTERC_RPA rpa on rpa.BDCODTER = s.BDCODTER "
        "where s.BDCODEMP = ? and s.BDCODTER = ? and s.BDCODSERV = ?",
        {Variant(prEmp), Variant(prTer), Variant(prServ)});
    if (r.rows.empty())
        throw EDadosInvalidos("O serviço " + std::to_string(prServ) + " do autônomo " + std::to_string(prTer) +
                              " não está cadastrado na empresa " + std::to_string(prEmp));
    const auto &row = r.rows[0];
    TServicoCalculado s;
    s.CodEmp = prEmp;
    s.CodTer = prTer;
    s.CodServ = prServ;
    s.Nome = row[10].AsString();
    s.Cpf = row[11].IsNull() ? "" : row[11].AsString();
    if (s.Cpf.find_first_not_of(" .-/") == std::string::npos)
        throw EDadosInvalidos("O cadastro do autônomo " + std::to_string(prTer) + " (" + s.Nome +
                              ") está incompleto: falta o CPF, que soma o INSS e o IRRF do mês da pessoa");
    if (row[0].IsNull() || row[1].IsNull())
        throw EDadosInvalidos("O serviço " + std::to_string(prServ) + " do autônomo " + std::to_string(prTer) +
                              " não tem data do serviço ou de pagamento");
    s.DataServ = row[0].AsDateTime();
    s.DataPag = row[1].AsDateTime();
    if (s.DataPag < s.DataServ)
        throw EDadosInvalidos("O pagamento do serviço " + std::to_string(prServ) + " (" + DataTexto(s.DataPag) +
                              ") é anterior à data do serviço (" + DataTexto(s.DataServ) + ")");
    s.Hora = row[2].AsInteger();
    s.Valor = row[3].AsCurrency();
    if (s.Valor <= Currency())
        throw EDadosInvalidos("O valor do serviço " + std::to_string(prServ) + " do autônomo " + std::to_string(prTer) +
                              " deve ser maior que zero");
    s.PercIss = row[4].AsCurrency();
    const Currency baseIssCadastro = row[5].AsCurrency();
    s.Documento = row[6].IsNull() ? "" : row[6].AsString();
    const int cidadeEmpresa = row[19].IsNull() ? 0 : row[19].AsInteger();
    FCodCid = row[7].IsNull() ? cidadeEmpresa : row[7].AsInteger();
    FCodAtvm = row[8].IsNull() ? 0 : row[8].AsInteger();
    FLanNovo = row[9].IsNull() || Verdade(row[9]);
    s.DataContab = row[20].IsNull() ? TDateTime() : row[20].AsDateTime();
    s.CodLotacao = row[21].AsInteger();
    const int codCla = row[12].AsInteger();
    s.Classe = row[13].AsInteger();
    s.Categoria = row[14].AsInteger();
    FAtual = TTerceiroAtual();
    FAtual.Servico = &s;
    // The getters answer for the service under calculation only, also when the calculation fails.
    struct Esquece {
        TTerceiroAtual &a;
        ~Esquece() { a.Servico = nullptr; }
    } esquece{FAtual};
    FAtual.PercTranspInss = row[15].AsCurrency();
    FAtual.PercTranspIr = row[16].AsCurrency();
    // The link data: a foreigner's social security agreement and his own IR rate, read for each service.
    FTerc_VincDAO.Select_Calc(prTer);
    FAtual.AcordoInss = FTerc_VincDAO.GetACORDOINSSTERC();
    FAtual.PIRTerc = FTerc_VincDAO.GetPIRTERC();
    FAtual.PercIrTerc = FTerc_VincDAO.GetPERCIRTERC();
    const bool estrangeiro = EhEstrangeiroNaoResidente(s.Classe);
    s.AcordoInss = estrangeiro && FAtual.AcordoInss;
    // The source pays the better of the legal deductions and the simplified discount (Lei 9.250/1995 art. 4
    // §2, IN RFB 2.141/2023): only a worker whose register says "FALSE" is set apart.
    const bool simplificado = row[17].IsNull() || Trim(row[17].AsString()).empty() || Verdade(row[17]);
    FAtual.Simplificado = simplificado;
    FDaoDependenteTerc.Select_Calc(prTer);
    s.Dependentes = FDaoDependenteTerc.QtdDependentesIR(prTer);
    // The nature of the service in the tax books: rendered in the company's state or in another one.
    FUfServico = row[7].IsNull() ? "" : TUfMGR::GetSiglaUF_CodigoCidade(row[7].AsInteger());
    FUfEmpresa = cidadeEmpresa ? TUfMGR::GetSiglaUF_CodigoCidade(cidadeEmpresa) : "";
    if (FUfServico.empty())
        FUfServico = FUfEmpresa;
    s.Transportador = CategoriaTransportador(s.Categoria);
    s.RefInss = RefDe(s.DataServ);
    s.RefIr = RefDe(s.DataPag);
    // The third party's stored records of the INSS month and of the payment month, this service left out.
    if (!FDAOCalcAutonomoINSSMV) {
        FDAOCalcAutonomoINSSMV = TCalculoAutonomoMGR::CreateMgr(nullptr, false);
        FDAOCalcAutonomoIRRFMV = TCalculoAutonomoMGR::CreateMgr(nullptr, false);
    }
    FDAOCalcAutonomoINSSMV->Select_Calc_MVINSS(prEmp, prTer, s.RefInss, s.RefInss, prServ);
    FDAOCalcAutonomoIRRFMV->Select_Calc_MVIRRF(prEmp, prTer, s.RefIr, s.RefIr, prServ);
    // Other employment links declared for the month (of this company or of every one): the item formulas
    // may read them ("baseinssmv") as the taxes do.
    FTerc_MVincDAO.Select_Calculo_Separado(prEmp, prTer, {s.RefInss, s.RefIr});
    if (EhTerceiroAtual()) {
        FAtual.BaseInssVinculos = FTerc_MVincDAO.GetBaseInss(prTer, s.RefInss);
        FAtual.InssVinculos = FTerc_MVincDAO.GetValorInss(prTer, s.RefInss);
        FAtual.BaseIrVinculos = FTerc_MVincDAO.GetBaseIrrf(prTer, s.RefIr);
        FAtual.IrVinculos = FTerc_MVincDAO.GetValorIrrf(prTer, s.RefIr);
    }

    // The items included for the worker in force on the service date, with their own formulas, and those
    // launched for the service, evaluated by the payroll's interpreter on the service's row; then the
    // worker's exclusions in force: one without a condition takes its item out, one with a condition when
    // the interpreter finds it true on the service.
    FDaoVerbasSimAutonomo.SelectCalc("BDCODTER = " + std::to_string(prTer));
    const std::vector<TVerbaTerceiro> incluidas = FDaoVerbasSimAutonomo.Vigentes(prTer, s.DataServ);
    FDAOVerbasPlanilha.Select_Calc("BDCODEMP = " + std::to_string(prEmp), "BDCODCOL = " + std::to_string(prTer),
                                   "BDCODSERV = " + std::to_string(prServ));
    std::vector<TVerbaServicoCalculada> lancadas;
    for (const TLancamentoVerbasServicosMGR::TLancamento &l : FDAOVerbasPlanilha.DoServico(prEmp, prTer, prServ))
        lancadas.push_back({l.CodVer, l.Referencia, l.Valor, 7, l.IgnForRef, l.IgnForVal});
    FDaoVerbasNaoAutonomo.SelectCalc("BDCODTER = " + std::to_string(prTer));
    std::vector<TVerbaTerceiro> exclusoes = FDaoVerbasNaoAutonomo.Vigentes(prTer, s.DataServ);
    // The company's exclusions in force on the service date join his, each under its condition.
    for (const TVerbaTerceiro &e : ExclusoesDaEmpresa(prEmp, s.DataServ))
        exclusoes.push_back(e);
    const bool comCondicao = std::any_of(exclusoes.begin(), exclusoes.end(), [](const TVerbaTerceiro &e) {
        return e.Formula.find_first_not_of(" ") != std::string::npos;
    });
    std::vector<int> excluidas;
    // A carrier paid by the transporter items has his bases in them: his registration's shares are not applied.
    FAtual.TemVerbasTransportador =
        TLancamentoVerbasSimAutonomosMGR::GetVerbasTransportadorAssociadas(prTer, s.RefInss);
    auto papel = [&](const char *prClassificacao) {
        const auto [verba, descricao] = VerbaDaEmpresa(prEmp, codCla, prClassificacao);
        return TVerbaPapel{verba, descricao};
    };
    const TVerbaPapel verbaServico = papel("0.001.0.0");
    // The service's value stands among the items as the company's service item: without it the interpreter
    // would tax nothing.
    if (verbaServico.Verba == 0)
        throw EDadosInvalidos("A empresa " + std::to_string(prEmp) +
                              " não tem a verba do serviço de autônomo (classificação 0.001.0.0) para a classe " +
                              std::to_string(codCla));
    if (!FCalculo)
        FCalculo.reset(TCalculo::Create<TCalculo_Autonomo>(nullptr));
    FCalculo->FServico = this;
    FCalculo->SelecionaServico(prEmp, prTer, prServ, s.DataServ);
    const std::vector<TVerbaServicoCalculada> calculadas =
        FCalculo->CalculaVerbas(incluidas, lancadas, verbaServico.Verba);
    // An exclusion touches an item the service has: one calculated for it, or a company item it pays or
    // withholds. Only those rows' conditions are evaluated (the company's list is the payroll's too, with
    // conditions on employees).
    std::vector<int> doServico;
    for (const TVerbaServicoCalculada &v : calculadas)
        doServico.push_back(v.Verba);
    for (const char *classificacao : {"0.001.0.0", "9.010.0.0", "9.010.1.0", "9.010.0.9", "9.010.0.A", "9.010.2.0"})
        doServico.push_back(papel(classificacao).Verba);
    doServico.push_back(FCalculo->GetVerbaArredProv());
    doServico.push_back(FCalculo->GetVerbaArredDesc());
    for (const TVerbaTerceiro &e : exclusoes)
        if (std::find(doServico.begin(), doServico.end(), e.CodVer) != doServico.end() &&
            (e.Formula.find_first_not_of(" ") == std::string::npos || FCalculo->CondicaoExclusao(e)))
            excluidas.push_back(e.CodVer);
    auto Excluida = [&](int verba) { return std::find(excluidas.begin(), excluidas.end(), verba) != excluidas.end(); };
    // The items: the service and what was included and launched for it.
    auto adiciona = [&](const TVerbaPapel &v, const std::string &classif, int tipo, Currency ref, Currency valor,
                        int origem) {
        if (valor.IsZero() || v.Verba == 0 || Excluida(v.Verba))
            return false;
        for (TItemServicoAutonomo &i : s.Itens)
            if (i.Verba == v.Verba) {
                i.Valor += valor;
                return true;
            }
        s.Itens.push_back({v.Verba, v.Descricao, classif, tipo, ref, valor, origem});
        return true;
    };
    adiciona(verbaServico, "0.001.0.0", 0, Currency(), s.Valor, 10);
    Currency lancProv, lancDesc;
    // An item of the register as the month knows it: description, classification and kind.
    auto lanca = [&](int verba, Currency ref, Currency valor, int origem) {
        const TCadastroVerba *v = CadastroDaVerba(verba, s.RefInss);
        if (!v)
            throw EDadosInvalidos("A verba " + std::to_string(verba) + " do serviço " + std::to_string(prServ) +
                                  " do autônomo " + std::to_string(prTer) + " não existe");
        // Kinds 2 and 3 (other earnings and deductions) are informative: the service shows and stores them, but
        // neither its net pay nor its posting counts them, as the payroll's net pay does not.
        const int tipo = v->Tipo;
        if (adiciona({verba, v->Descricao}, v->Classificacao, tipo, ref, valor, origem) && tipo < 2)
            (tipo == 0 ? lancProv : lancDesc) += valor;
    };
    for (const TVerbaServicoCalculada &v : calculadas) {
        lanca(v.Verba, v.Referencia, Arredonda(v.Valor, 2), v.Origem);
        // The record keeps which figures a launch froze (a recalculation keeps them).
        for (TItemServicoAutonomo &i : s.Itens)
            if (i.Verba == v.Verba) {
                i.IgnForRef = i.IgnForRef || v.IgnForRef;
                i.IgnForVal = i.IgnForVal || v.IgnForVal;
            }
    }
    // The month's INSS table (its ceiling, which the record shows) must exist.
    if (!FInss || FRefInss != s.RefInss) {
        FInss.reset(TInssFaixasMGR::CreateMgr(nullptr, false));
        FInss->SelectCalcTab(1, s.RefInss);
        if (FInss->IsEmpty())
            throw EDadosInvalidos("Não há tabela de INSS vigente na competência " + std::to_string(s.RefInss));
        FRefInss = s.RefInss;
    }
    s.Teto = FInss->BaseTetoInss(1);
    // The company's items of the taxes; one the worker's exclusions take out is not withheld.
    const TVerbaPapel verbaInss = papel("9.010.0.0"), verbaIr = papel("9.010.1.0"), verbaSest = papel("9.010.0.9"),
                      verbaSenat = papel("9.010.0.A"), verbaIss = papel("9.010.2.0");
    // INSS (month of the service date) and IRRF (month of the payment date) are the interpreter's, on the
    // items less those excluded: the worker's rate within the month's ceiling left by his other links and
    // earlier services, a carrier's shares of the freight, a foreigner's agreement and own IR rate, the
    // better of the legal deductions and the simplified discount, less the IR already withheld.
    const bool semInss = Excluida(verbaInss.Verba);
    const TImpostosServico imp = FCalculo->CalculaImpostos(excluidas, semInss);
    s.BaseInssServico = imp.BaseInssServico;
    s.BaseInss = imp.BaseInss;
    s.Inss = imp.Inss;
    s.AliqInss = imp.AliqInss;
    s.BaseInssOutros = imp.BaseInssOutros;
    s.InssOutros = imp.InssOutros;

    // SEST and SENAT of a road carrier, on his whole contribution base of the service; the month's
    // correction is made on their items, below.
    if (s.Transportador) {
        s.BaseSestSenat = s.BaseInssServico;
        s.Sest = CortaJOV(s.BaseSestSenat * kAliqSest / kCem, 2);
        s.Senat = CortaJOV(s.BaseSestSenat * kAliqSenat / kCem, 2);
    }

    // A non-resident is withheld on each payment alone (final at source); the others on the payment month's sum.
    const bool naoResidente = estrangeiro;
    s.BaseIrrf = imp.BaseIrrf;
    s.IrrfAnterior = naoResidente ? Currency() : GetValorIrrfNMultVinc();
    s.BaseIrrfMes = naoResidente ? s.BaseIrrf : GetBaseIrrfNMultVinc_SemDesconto() + s.BaseIrrf;
    s.DeducoesMes = naoResidente ? Currency() : GetDeducoesIR_Ant() + s.Inss;
    s.BaseIrrfCalculo = imp.Ir.BaseIR;
    s.AliqIr = imp.Ir.AliqIR;
    // A non-resident's tax deducts no dependants: none is recorded for him.
    s.DeducaoDependentes = naoResidente ? Currency() : imp.Ir.ValDepIR;
    s.DescontoSimplificado = imp.Ir.TipoDed == 1 ? imp.Ir.ValDSimpl : Currency();
    s.TipoDeducao = imp.Ir.TipoDed;
    s.Reducao = imp.Ir.DescontoRedutor;
    s.Irrf = imp.Irrf;

    // ISS of the city on the service.
    s.BaseIss = baseIssCadastro > Currency() ? baseIssCadastro : s.Valor;
    if (s.PercIss > Currency() && s.BaseIss > Currency() && !Excluida(verbaIss.Verba))
        s.Iss = Arredonda(s.BaseIss * s.PercIss / kCem, 2);
    if (Excluida(verbaIr.Verba))
        s.Irrf = Currency();

    adiciona(verbaInss, "9.010.0.0", 1, s.AliqInss, s.Inss, 10);
    adiciona(verbaIr, "9.010.1.0", 1, s.AliqIr, s.Irrf, 10);
    // A carrier's SEST and SENAT items go in even at 0: the month's correction may give them a cent. Then
    // the correction to the month's accumulated base, and the items that stay at 0 go out again.
    if (s.Transportador) {
        for (const auto &[verba, classificacao, aliquota, valor] :
             {std::tuple{verbaSest, "9.010.0.9", kAliqSest, s.Sest},
              std::tuple{verbaSenat, "9.010.0.A", kAliqSenat, s.Senat}})
            if (verba.Verba != 0 && !Excluida(verba.Verba))
                s.Itens.push_back({verba.Verba, verba.Descricao, classificacao, 1, aliquota, valor, 10});
        CorrigeSESTSENAT(s);
        // A company without a SEST or SENAT item still withholds them (Lei 8.706/1993 art. 7): corrected to the
        // month's base the same way, without a line of their own.
        if (verbaSest.Verba == 0)
            s.Sest = CorrigeSESTSENAT(BaseInssAnteriorDaLotacao(), s.BaseSestSenat, kAliqSest);
        if (verbaSenat.Verba == 0)
            s.Senat = CorrigeSESTSENAT(BaseInssAnteriorDaLotacao(), s.BaseSestSenat, kAliqSenat);
    }
    adiciona(verbaIss, "9.010.2.0", 1, s.PercIss, s.Iss, 10);
    s.Proventos = s.Valor + lancProv;
    s.Descontos = lancDesc + s.Inss + s.Irrf + s.Sest + s.Senat + s.Iss;
    s.Liquido = s.Proventos - s.Descontos;
    // The company that rounds its services' net pay does it as it rounds its payrolls': its rounding item
    // (an earning up to its unit, or a deduction down to it) goes among the items and the net is whole.
    const TVerbaServicoCalculada arredondamento = FCalculo->CalculaArredondamento(s.Liquido);
    if (arredondamento.Verba != 0 && !Excluida(arredondamento.Verba)) {
        const TCadastroVerba *v = CadastroDaVerba(arredondamento.Verba, s.RefInss);
        const bool desconto = arredondamento.Verba == FCalculo->GetVerbaArredDesc();
        s.Itens.push_back({arredondamento.Verba, v ? v->Descricao : "",
                           v ? v->Classificacao : (desconto ? "9.001.1.0" : "9.001.0.0"), desconto ? 1 : 0, Currency(),
                           arredondamento.Valor, arredondamento.Origem});
        (desconto ? s.Descontos : s.Proventos) += arredondamento.Valor;
        s.Liquido = s.Proventos - s.Descontos;
    }
    return s;
}

std::vector<TVerbaTerceiro> TCalculoServicoAutonomo::ExclusoesDaEmpresa(int prEmp, TDateTime prData) {
    if (!FDaoVerbasNaoEmp)
        FDaoVerbasNaoEmp.reset(TVerbasNaoEmpMGR::CreateMgr(nullptr, false));
    // The rows the register's dates may hold on the date; each row's own window then says whether it does,
    // a part 0 of it being the service date's.
    const int dia = prData.Year() * 10000 + prData.Month() * 100 + prData.Day();
    FDaoVerbasNaoEmp->SelectCalc("BDCODEMP = " + std::to_string(prEmp), dia, dia);
    std::vector<TVerbaTerceiro> r;
    TVerbasNaoEmpMGR &e = *FDaoVerbasNaoEmp;
    for (e.First(); !e.Eof(); e.Next()) {
        auto n = [&](const char *c) { return e.FN(c).IsNull() ? 0 : e.FN(c).AsInteger(); };
        TVerbaTerceiro l;
        l.CodVer = n("BDCODVER");
        l.AnoIni = n("BDANOINI");
        l.MesIni = n("BDMESINI");
        l.DiaIni = n("BDDIAINI");
        l.AnoFim = n("BDANOFIM");
        l.MesFim = n("BDMESFIM");
        l.DiaFim = n("BDDIAFIM");
        l.Formula = e.FN("BDFORMULAREF").IsNull() ? "" : e.FN("BDFORMULAREF").AsString();
        if (l.Vigente(prData))
            r.push_back(std::move(l));
    }
    return r;
}

bool TCalculoServicoAutonomo::Gravado(int prEmp, int prTer, int prServ) {
    return !ConexaoAtual()
                ->Query("select 1 from QRHF_BASE_CALC_TERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                        {Variant(prEmp), Variant(prTer), Variant(prServ)})
                .rows.empty();
}

TListaScript TCalculoServicoAutonomo::ScriptExclusaoLancamentos(int prEmp, int prTer, int prServ) {
    TConexao &con = *ConexaoAtual();
    const std::vector<Variant> k{Variant(prEmp), Variant(prTer), Variant(prServ)};
    TListaScript r;
    for (const char *tabela : {"TOL_QRHF_EMP_TCALC_AUT", "TOL_QRHF_EMP_TVERBA_AUT"}) {
        // The service's entries by their keys: an "in (select ...)" here reads the whole entry table for each
        // service, and a file of a few thousand services grows it by four entries each.
        for (const auto &row : con.Query(std::string("select BDCHAVE from ") + tabela +
                                             " where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                                         k)
                                   .rows)
            r.Add("delete from QSUC_EMPRESAS_TLAN where BDCHAVE = ?", {row[0]});
        r.Add(std::string("delete from ") + tabela + " where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?", k);
    }
    return r;
}

void TCalculoServicoAutonomo::ExcluiLancamentos(int prEmp, int prTer, int prServ) {
    TConexao &con = *ConexaoAtual();
    for (const TScriptItem &i : ScriptExclusaoLancamentos(prEmp, prTer, prServ))
        con.Execute(i.sql, i.params);
}

void TCalculoServicoAutonomo::Exclui(int prEmp, int prTer, int prServ) {
    TConexao &con = *ConexaoAtual();
    const std::vector<Variant> k{Variant(prEmp), Variant(prTer), Variant(prServ)};
    // The tax-book movement the payroll created for the service goes with it.
    const TQueryResult tol = con.Query("select BDCHAVEEF, BDORDEMEF from TOL_QEF_EMP_TSERAUTOFOLHA where BDCODEMP = ? "
                                       "and BDCODTERRH = ? and BDCHAVERH = ?",
                                       k);
    for (const auto &t : tol.rows) {
        const std::vector<Variant> m{Variant(prEmp), t[0]};
        con.Execute("delete from QEF_EMP_TMOVSERITENS where BDCODEMP = ? and BDCHAVE = ?", m);
        con.Execute("delete from QEF_EMP_TMOVSERRET where BDCODEMP = ? and BDCHAVE = ?", m);
        con.Execute("delete from QEF_EMP_TMOVSERSTATUS where BDCODEMP = ? and BDCHAVE = ?", m);
        con.Execute("delete from QEF_EMP_TMOVSER where BDCODEMP = ? and BDCHAVE = ?", m);
    }
    con.Execute("delete from TOL_QEF_EMP_TSERAUTOFOLHA where BDCODEMP = ? and BDCODTERRH = ? and BDCHAVERH = ?", k);
    ExcluiLancamentos(prEmp, prTer, prServ);
    con.Execute("delete from QRHF_EMP_MV_AUT_CALC where BDTIPOCALC = 4 and BDCODEMP = ? and BDCODTER = ? and "
                "BDCODCONTRATO = ?",
                k);
    TVerbasCalculoAutonomoMGR::Delete_ProcessoCalculo(prEmp, prTer, prServ);
    TCalculoAutonomoMGR::CreateMgr(nullptr, false)->ExcluiCalc(prEmp, prTer, prServ);
}

TLinhaMultContratos TCalculoServicoAutonomo::LinhaDeControle(const TServicoCalculado &s) {
    TLinhaMultContratos l;
    l.Cpf = s.Cpf;
    l.CodEmp = s.CodEmp;
    l.CodTer = s.CodTer;
    l.CodContrato = s.CodServ;
    const TQueryResult seq = ConexaoAtual()->Query("select BDSEQUENCIAL from QRHF_EMP_MV_AUT_CALC where BDTIPOCALC = "
                                                   "4 and BDCODEMP = ? and BDCODTER = ? and BDCODCONTRATO = ?",
                                                   {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ)});
    l.Sequencial = seq.rows.empty() ? FDAOMultContratos.getSequencial(s.Cpf) : seq.rows[0][0].AsInteger();
    l.DataPagamento = s.DataPag;
    l.DataServ = s.DataServ;
    l.HoraServ = s.Hora;
    l.RefApuInss = s.RefInss;
    l.RefApuIrrf = s.RefIr;
    l.BaseInss = s.BaseInssServico;
    l.ValorInss = s.Inss;
    l.BaseBrutaIr = s.BaseIrrf;
    l.ValorIr = s.Irrf;
    l.Dependentes = s.DeducaoDependentes;
    l.ValSest = s.Sest;
    l.ValSenat = s.Senat;
    l.CodLotacao = s.CodLotacao;
    return l;
}

void TCalculoServicoAutonomo::SetCalcLancamento(bool prValor) {
    FCalculoLancamento = prValor;
    FDAOMultContratos.SetCalcLancamento(prValor);
    if (FDAOCalcAutonomoGravacao)
        FDAOCalcAutonomoGravacao->SetCalculoLancamento(prValor);
}

TServicoCalculado TCalculoServicoAutonomo::CalculaLancamento(int prEmp, int prTer, std::vector<std::string> &prScript) {
    SetCalcLancamento(true);
    struct Volta {
        TCalculoServicoAutonomo &c;
        ~Volta() { c.SetCalcLancamento(false); }
    } volta{*this};
    TServicoCalculado s;
    for (const TScriptItem &i : GetScriptCommit(prEmp, prTer, 0, &s))
        prScript.push_back(i.Text());
    return s;
}

int TCalculoServicoAutonomo::ChaveLivroAntiga(const TServicoCalculado &s) {
    const TQueryResult tol =
        ConexaoAtual()->Query("select first 1 TOL.BDCHAVEEF from TOL_QEF_EMP_TSERAUTOFOLHA TOL "
                              "where TOL.BDCODEMP = ? and TOL.BDCODTERRH = ? and TOL.BDCHAVERH = ?",
                              {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ)});
    return tol.rows.empty() ? 0 : tol.rows[0][0].AsInteger();
}

TScriptItem TCalculoServicoAutonomo::InsertBaixa(const TServicoCalculado &s) {
    return {"insert into QRHF_EMP_TDADOSCALC_BAIXA (BDCHAVE, BDCODEMP, BDCODCOL, BDCODTER, BDCODSERV, BDREFERENCIA, "
            "BDDATA, BDTIPOCALC, BDLIQUIDO) values (0, ?, ?, ?, ?, ?, ?, 1, ?)",
            {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodTer), Variant(s.CodServ), Variant(s.RefInss),
             Variant(s.DataServ), Variant(s.Liquido)}};
}

TListaScript TCalculoServicoAutonomo::GetScriptCommit(int prEmp, int prTer, int prServ, TServicoCalculado *prServico) {
    // The person's month as stored: the script is run after this call, by the caller.
    FDAOMultContratos.Esquece();
    TServicoCalculado s = Calcula(prEmp, prTer, prServ);
    TListaScript lista;
    lista.Add("execute procedure SP_QRH_SETA_ORIGEM_CALC(" + std::to_string(FCalculo->GetOrigemCalculo()) + ")");
    lista.AddAll(ScriptExclusaoLancamentos(prEmp, prTer, prServ));
    // The record, its items and tax-book rows, as the store queues them, posted in a batch of their own.
    TCalculoAutonomoMGR registro;
    registro.SetCalculoLancamento(FCalculoLancamento);
    registro.FCalculo = FCalculo.get();
    TContabilizacaoMGR ctb(nullptr);
    registro.SetContabiliza(&ctb);
    const bool postado = registro.PostCalcAutonomo(
        s, {FLanNovo, FUfServico, FUfEmpresa, FCodCid, FCodAtvm, prServ == 0 ? 0 : ChaveLivroAntiga(s)});
    registro.SetContabiliza(nullptr);
    if (!postado)
        throw EDadosInvalidos(registro.MotivoRecusa());
    lista.AddAll(registro.CommitCalcAutonomoScript());
    TScriptItem baixa = InsertBaixa(s);
    lista.Add(std::move(baixa.sql), std::move(baixa.params));
    lista.AddAll(FDAOMultContratos.GetInsertListaScript(LinhaDeControle(s)));
    // The entries with their link rows, their keys reserved, after the statements; then the origin of the
    // calculations goes back to the default.
    std::unique_ptr<TListaScript> script = ctb.GetListaInsertContabilizacao(std::move(lista));
    script->Add("execute procedure SP_QRH_SETA_ORIGEM_CALC(201)");
    if (prServico)
        *prServico = s;
    if (!FCalculoLancamento)
        return std::move(*script);
    // A service not yet registered: its key is the placeholder in every statement.
    TListaScript lancamento;
    for (const TScriptItem &i : *script)
        lancamento.Add(TCalculoAutonomoMGR::ComChaveDoServico(i).Text());
    return lancamento;
}

void TCalculoServicoAutonomo::Grava(TServicoCalculado &s) {
    TConexao &con = *ConexaoAtual();
    const int origem = 201;
    con.Execute("execute procedure SP_QRH_SETA_ORIGEM_CALC(" + std::to_string(origem) + ")");
    // The old movement's key is kept for the service's tax-book rows.
    const int chaveAntiga = ChaveLivroAntiga(s);
    // The record, its items and its tax-book rows, queued by the record manager and written in order.
    TDadosLivroFiscal livro{FLanNovo, FUfServico, FUfEmpresa, FCodCid, FCodAtvm, chaveAntiga};
    if (!FDAOCalcAutonomoGravacao)
        FDAOCalcAutonomoGravacao = std::make_unique<TCalculoAutonomoMGR>();
    // The service's earlier entries leave first; the record manager posts it in a batch of its own and
    // queues nothing when the posting has an error or does not balance.
    ExcluiLancamentos(s.CodEmp, s.CodTer, s.CodServ);
    TContabilizacaoMGR ctb(nullptr);
    // The calculation answers the company the service's postings belong to.
    if (!FCalculo)
        FCalculo.reset(TCalculo::Create<TCalculo_Autonomo>(nullptr));
    FDAOCalcAutonomoGravacao->FCalculo = FCalculo.get();
    FDAOCalcAutonomoGravacao->SetContabiliza(&ctb);
    const bool postado = FDAOCalcAutonomoGravacao->PostCalcAutonomo(s, livro);
    FDAOCalcAutonomoGravacao->SetContabiliza(nullptr);
    if (!postado)
        throw EDadosInvalidos(FDAOCalcAutonomoGravacao->MotivoRecusa());
    for (const TScriptItem &i : FDAOCalcAutonomoGravacao->CommitCalcAutonomoScript())
        con.Execute(i.sql, i.params);
    FDAOMultContratos.Grava(LinhaDeControle(s));
    // The entries go with the service's records, in its transaction.
    ctb.Contabilizar(TListaScript());
    // The net pay's write-off row (the earlier one left with the record, deleted above).
    const TScriptItem baixa = InsertBaixa(s);
    con.Execute(baixa.sql, baixa.params);
    // The financial expense of a positive net pay, due on the payment date; the financial module knows
    // it by company, third party and service.
    if (s.Liquido > Currency()) {
        TDadosProcessoConciliado d;
        d.TipoProcesso = tpcServAutonomos;
        d.CodEmp = s.CodEmp;
        d.DataEmissao = WP_DATA_ATUAL();
        d.DataVencimento = s.DataPag;
        d.RefInicial = d.RefFinal = s.RefInss;
        d.Valor = s.Liquido;
        d.CodCol = s.CodTer;
        d.CodContrato = s.CodServ;
        d.GeraDespesa = true;
        FDespesas.push_back(d);
        RegistraBaixaAutomatica(s);
    }
    con.Execute("execute procedure SP_QRH_SETA_ORIGEM_CALC(201)");
}

bool TCalculoServicoAutonomo::ContabilizaNoFiscal(int prEmp, int prTer, int prServ) {
    return !ConexaoAtual()
                ->Query("select first 1 1 from QRH_BASE_TSERVTERC SERV left join TATVMUNICIPAL ATV on "
                        "(SERV.BDCODATVM = ATV.BDCODATVM) join TTERCEIRO_REF REF on (REF.BDCODTER = SERV.BDCODTER) "
                        "inner join VW_TTERCEIRO_REF_MAX_MIN MAX_MIN on (MAX_MIN.BDCODTER = REF.BDCODTER and "
                        "REF.BDREFEMP = MAX_MIN.BDREFEMP) where SERV.BDCODEMP = ? and SERV.BDCODTER = ? and "
                        "SERV.BDCODSERV = ? and SERV.BDCODTIPO = 100 and upper(coalesce(ATV.BDCONTABILIZAEFPJMEI, "
                        "'FALSE')) = 'TRUE' and REF.BDENQSIMPLESFEDTER = 3",
                        {Variant(prEmp), Variant(prTer), Variant(prServ)})
                .rows.empty();
}

void TCalculoServicoAutonomo::EntregaDespesas() {
    std::unique_ptr<TListaProcessoConciliado> lista;
    TProcessoConciliado::EntregaDespesasDoLote(nullptr, FDespesas, lista);
    EntregaBaixas(0);
}

void TCalculoServicoAutonomo::DescartaDespesas(size_t prDesde) {
    FDespesas.resize(std::min(prDesde, FDespesas.size()));
    FBaixas.erase(
        std::remove_if(FBaixas.begin(), FBaixas.end(), [&](const TBaixaServico &b) { return b.Despesa >= prDesde; }),
        FBaixas.end());
}

void TCalculoServicoAutonomo::RegistraBaixaAutomatica(const TServicoCalculado &s) {
    TCONF_CONTAS_ONLINEMGR conf;
    conf.SelectPlanoConfigEmp(s.CodEmp, 2, s.RefInss, true, 1, 0, true);
    if (!conf.Carregado())
        return;
    // The kind's setting (GetCampoBaixaAutomatica) of the company's write-off configuration, as the service's
    // calculation read it; the account the net pay is paid from beside it.
    const int chave = FCalculo ? FCalculo->BaixaAutomatica(conf.GetCODPLANOONLINE()) : 0;
    if (chave == 0)
        return;
    TConexao &con = *ConexaoAtual();
    const TQueryResult c = con.Query("select coalesce(bdcredserv, 0) from TBAIXACALCAUTO where BDCODEMP = ? and "
                                     "BDCODPLANOONLINE = ?",
                                     {Variant(s.CodEmp), Variant(conf.GetCODPLANOONLINE())});
    if (c.rows.empty())
        return;
    TBaixaServico b;
    b.Despesa = FDespesas.size() - 1; // the expense the service has just left
    b.CodEmp = s.CodEmp;
    b.CodTer = s.CodTer;
    b.CodServ = s.CodServ;
    b.Plano = conf.GetCODPLANOONLINE();
    b.Chave = chave;
    b.ContaCredito = c.rows[0][0].AsInteger();
    b.Referencia = s.RefInss;
    b.Classe = s.Classe;
    b.DataPagamento = s.DataPag;
    b.Nome = s.Nome;
    // The net pay is written off in one share, of the service's cost centre (the calculation's row).
    b.PlanoCC = FCalculo->GetCodPlanoCCOnline();
    b.ClassificacaoCC = FCalculo->GetClassificacaoCC();
    b.Liquido = s.Liquido;
    FBaixas.push_back(b);
}

void TCalculoServicoAutonomo::EntregaBaixas(size_t prDesde) {
    std::vector<TBaixaServico> estas;
    for (auto i = FBaixas.begin(); i != FBaixas.end();)
        if (i->Despesa >= prDesde) {
            estas.push_back(*i);
            i = FBaixas.erase(i);
        } else
            ++i;
    if (estas.empty())
        return;
    // Each on the service's write-off row, now written.
    std::unique_ptr<TQRHF_EMP_TDADOSCALC_BAIXAMGR> baixa(TQRHF_EMP_TDADOSCALC_BAIXAMGR::CreateMgr(nullptr, false));
    for (const TBaixaServico &b : estas) {
        baixa->CommandText(
            "select * from QRHF_EMP_TDADOSCALC_BAIXA where BDTIPOCALC = 1 and BDCODEMP = " + std::to_string(b.CodEmp) +
            " and BDCODTER = " + std::to_string(b.CodTer) + " and BDCODSERV = " + std::to_string(b.CodServ));
        baixa->NovaObjDadosAuto(nullptr, b.Plano, b.Chave, b.ContaCredito, b.DataPagamento, b.Referencia, TDateTime(),
                                b.Classe, b.Nome, {TDadosBaixaCC{b.ClassificacaoCC, b.PlanoCC, b.Liquido}}, 0,
                                b.CodServ, 0, 0, 0, false);
    }
    baixa->EntregaObjDadosAuto(nullptr);
}

std::vector<TPosicaoServico> TCalculoServicoAutonomo::Posteriores(const TServicoCalculado &s) {
    const TQueryResult r = ConexaoAtual()->Query(
        "select mc.BDCODEMP, mc.BDCODTER, mc.BDCODCONTRATO, serv.BDDATASERV, serv.BDDATAPAGSERV, "
        "coalesce(extract(hour from serv.BDHORASERV) * 3600 + extract(minute from serv.BDHORASERV) * 60 + "
        "cast(extract(second from serv.BDHORASERV) as integer), 0), mc.BDREFAPUINSS, mc.BDREFAPUIRRF "
        "from QRHF_EMP_MV_AUT_CALC mc join QRH_BASE_TSERVTERC serv on (mc.bdcodemp = serv.bdcodemp and "
        "mc.bdcodter = serv.bdcodter and mc.bdcodcontrato = serv.bdcodserv) where mc.BDCPF = ? and mc.BDTIPOCALC = 4 "
        "and (mc.BDREFAPUINSS = ? or mc.BDREFAPUIRRF = ?) order by serv.BDDATASERV, 6, mc.BDCODCONTRATO, mc.BDCODEMP",
        {Variant(s.Cpf), Variant(s.RefInss), Variant(s.RefIr)});
    const TPosicaoServico inss{s.CodEmp, s.CodTer, s.CodServ, s.DataServ, s.Hora};
    const TPosicaoServico ir{s.CodEmp, s.CodTer, s.CodServ, s.DataPag, s.Hora};
    std::vector<TPosicaoServico> depois;
    for (const auto &row : r.rows) {
        const TPosicaoServico p{row[0].AsInteger(), row[1].AsInteger(), row[2].AsInteger(), row[3].AsDateTime(),
                                row[5].AsInteger()};
        if (p.CodEmp == s.CodEmp && p.CodTer == s.CodTer && p.CodServ == s.CodServ)
            continue;
        const bool depoisInss =
            row[6].AsInteger() == s.RefInss && !TQRHF_EMP_MV_AUT_CALCMGR::Anterior(p.Data, p.Hora, p.CodServ, inss);
        const bool depoisIr = row[7].AsInteger() == s.RefIr && p.CodEmp == s.CodEmp &&
                              !TQRHF_EMP_MV_AUT_CALCMGR::Anterior(row[4].AsDateTime(), p.Hora, p.CodServ, ir);
        if (depoisInss || depoisIr)
            depois.push_back(p);
    }
    return depois;
}

TServicoCalculado TCalculoServicoAutonomo::CalculaEGrava(int prEmp, int prTer, int prServ) {
    TConexao &con = *ConexaoAtual();
    const bool propria = !con.InTransaction();
    const size_t despesasAntes = FDespesas.size();
    if (propria)
        con.StartTransaction();
    // Each service reads the person's month as stored (a service edited since may have moved); within its
    // store, the rows it and the later services it recalculates write are kept in memory, and so are, within a
    // selection, those of the services the selection stored before it.
    if (!FEmSelecao)
        FDAOMultContratos.Esquece();
    try {
        TServicoCalculado s = Calcula(prEmp, prTer, prServ);
        Grava(s);
        // The person's services of the month stored after this one in the month's order took their share
        // of the ceiling and of the IR table before it: they are calculated again, in order, so that the
        // month's INSS and IR are the law's in whatever order the services were stored.
        for (const TPosicaoServico &p : Posteriores(s)) {
            TServicoCalculado posterior = Calcula(p.CodEmp, p.CodTer, p.CodServ);
            Grava(posterior);
        }
        if (propria) {
            con.Commit();
            // Only this service's expenses: those a caller's transaction left pending wait for that caller.
            std::vector<TDadosProcessoConciliado> estas(FDespesas.begin() + static_cast<std::ptrdiff_t>(despesasAntes),
                                                        FDespesas.end());
            FDespesas.resize(despesasAntes);
            std::unique_ptr<TListaProcessoConciliado> lista;
            TProcessoConciliado::EntregaDespesasDoLote(nullptr, estas, lista);
            EntregaBaixas(despesasAntes);
        }
        return s;
    } catch (...) {
        FDAOMultContratos.Esquece();
        DescartaDespesas(despesasAntes);
        if (propria && con.InTransaction())
            con.Rollback();
        throw;
    }
}

TCalculo_Autonomo &TCalculoServicoAutonomo::Calculo() {
    if (!FCalculo)
        FCalculo.reset(TCalculo::Create<TCalculo_Autonomo>(nullptr));
    return *FCalculo;
}

const std::vector<TCalculo_Autonomo::TServicoSelecionado> &
TCalculoServicoAutonomo::SelecionaServicos(const TCondicoesAutonomo &prCondicoes, TDateTime prDataIni,
                                           TDateTime prDataFim, bool prRecalcular) {
    TTabelasCalculo tabelas;
    TParCalculo filtro;
    filtro.wRecalcula = prRecalcular;
    Calculo().Select_Calc(nullptr, prCondicoes, &tabelas, filtro, prDataIni, prDataFim, nullptr);
    IniciaSelecao();
    return Calculo().ServicosSelecionados();
}

void TCalculoServicoAutonomo::IniciaSelecao() {
    Calculo().FBasesINSS.Clear();
    Calculo().FBasesIR.Clear();
    FDAOMultContratos.Esquece();
    FEmSelecao = true;
}

void TCalculoServicoAutonomo::EncerraSelecao() {
    FEmSelecao = false;
    FDAOMultContratos.Esquece();
}

const TBasesServicos &TCalculoServicoAutonomo::BasesINSS() { return Calculo().FBasesINSS; }
const TBasesServicos &TCalculoServicoAutonomo::BasesIR() { return Calculo().FBasesIR; }

void TCalculoServicoAutonomo::AtualizaBases(const TServicoCalculado &s) {
    auto item = [&](TBasesServicos &bases) {
        TItemsBaseServicos *i = bases.GetItemBase(s.CodEmp, s.CodTer);
        if (!i) {
            i = bases.Add();
            i->FCodEmp = s.CodEmp;
            i->FCodAut = s.CodTer;
        }
        return i;
    };
    auto mesmoMes = [](const TItemsBaseServicos &i, TDateTime d) {
        return i.FDataServ.Days() != 0 && RefDe(i.FDataServ) == RefDe(d);
    };
    // INSS of the month of the service date: its base and INSS add up within the month.
    TItemsBaseServicos &inss = *item(Calculo().FBasesINSS);
    if (!mesmoMes(inss, s.DataServ))
        inss.FBase = inss.FValor = Currency();
    inss.FCodServ = s.CodServ;
    inss.FBase += s.BaseInssServico;
    inss.FValor += s.Inss;
    inss.FDataServ = s.DataServ;
    // IR of the month of the payment date: the gross base, the IR and the INSS it deducts add up within it.
    TItemsBaseServicos &ir = *item(Calculo().FBasesIR);
    if (!mesmoMes(ir, s.DataPag))
        ir.FBase = ir.FValor = ir.FVALORINSSDESCIR = Currency();
    ir.FCodServ = s.CodServ;
    ir.FBase += s.BaseIrrf;
    ir.FValor += s.Irrf;
    ir.FVALORINSSDESCIR += s.Inss;
    ir.FDeducaoDependentes = s.DeducaoDependentes;
    ir.FUtilizaDescontoSimplificado = s.TipoDeducao == 1;
    ir.FDataServ = s.DataPag;
}

} // namespace folha
