#include "payroll/other/selfemployed/uCalculoServicoAutonomo.h"

#include "foundation/uInssFaixasDBMGR.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uArrayComplemento.h"
#include "platform/jovcomp/uConfContasOnline.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace folha {

namespace {

// The self-employed worker who serves a company contributes 11 % of his pay, the company withholding it
// (Lei 8.212/1991 art. 21 §2 I and art. 30 §4; Lei 10.666/2003 art. 4), up to the ceiling summed over
// every source of the month (IN RFB 2.110/2022 art. 64-66).
const Currency kAliqInssAutonomo = Currency::FromUnits(11);
// A road carrier's SEST and SENAT, on his contribution base (Lei 8.706/1993 art. 7; IN RFB 2.110/2022
// art. 55 and 56).
const Currency kAliqSest = Currency::FromRaw(15000);  // 1.5 %
const Currency kAliqSenat = Currency::FromRaw(10000); // 1.0 %
// The categories of the road carriers (and their auxiliaries), who owe SEST and SENAT.
bool CategoriaTransportador(int c) { return c == 15 || c == 16 || c == 18 || c == 23 || c == 25; }

const Currency kCem = Currency::FromUnits(100);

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
TVerbaPapel VerbaDaEmpresa(int prEmp, int prClasse, const std::string &prClassificacao) {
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
TCalculoServicoAutonomo::~TCalculoServicoAutonomo() = default;

Currency TCalculoServicoAutonomo::CorrigeSESTSENAT(Currency prBaseAnterior, Currency prBaseAtual, Currency prPerc) {
    const Currency atual = CortaJOV(prBaseAtual * prPerc / kCem, 2);
    if (prBaseAnterior.IsZero())
        return atual;
    const Currency anterior = CortaJOV(prBaseAnterior * prPerc / kCem, 2);
    const Currency mes = CortaJOV((prBaseAnterior + prBaseAtual) * prPerc / kCem, 2);
    return atual + (mes - anterior - atual);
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
Currency TCalculoServicoAutonomo::GetBINSS_Ant() {
    if (!FAtual.Servico)
        return Currency();
    const TServicoCalculado &s = *FAtual.Servico;
    return s.AcordoInss ? Currency() : FMultContratos.getBASE_MC_INSS(s.Cpf, s.RefInss, PosicaoInss(s));
}
Currency TCalculoServicoAutonomo::GetVINSS_Ant() {
    if (!FAtual.Servico)
        return Currency();
    const TServicoCalculado &s = *FAtual.Servico;
    return s.AcordoInss ? Currency() : FMultContratos.getVALOR_MC_INSS(s.Cpf, s.RefInss, PosicaoInss(s));
}
Currency TCalculoServicoAutonomo::GetBIR_Ant() {
    if (!FAtual.Servico)
        return Currency();
    const TServicoCalculado &s = *FAtual.Servico;
    return FMultContratos.getBASEBRUTA_MC_IRRF(s.Cpf, s.RefIr, PosicaoIr(s), false);
}
Currency TCalculoServicoAutonomo::GetDeducoesIR_Ant() {
    if (!FAtual.Servico)
        return Currency();
    const TServicoCalculado &s = *FAtual.Servico;
    return FMultContratos.getDEDUCOES_MC_IRRF(s.Cpf, s.RefIr, PosicaoIr(s), false);
}
Currency TCalculoServicoAutonomo::GetVIR_Ant() {
    if (!FAtual.Servico)
        return Currency();
    const TServicoCalculado &s = *FAtual.Servico;
    return FMultContratos.getVALOR_MC_IRRF(s.Cpf, s.RefIr, PosicaoIr(s));
}

TServicoCalculado TCalculoServicoAutonomo::Calcula(int prEmp, int prTer, int prServ) {
    TConexao &con = *ConexaoAtual();
    const TQueryResult r = con.Query(
        "select s.BDDATASERV, s.BDDATAPAGSERV, coalesce(extract(hour from s.BDHORASERV) * 3600 + extract(minute from "
        "s.BDHORASERV) * 60 + cast(extract(second from s.BDHORASERV) as integer), 0), "
        "coalesce(s.BDVALORSERV, 0), coalesce(s.BDPERCISS, 0), coalesce(s.BDSALBASECOL, 0), s.BDNRDOC, s.BDCODCID, "
        "s.BDCODATVM, s.BDLANNOVO, t.BDNOMTER, t.BDCPFTER, coalesce(rh.BDCODCLA, 0), coalesce(cla.BDGRUPOCLA, 0), "
        "coalesce(rpa.BDCATEGORIACOL, 13), coalesce(rpa.BDPERTRANSPINSSTER, 0), coalesce(rpa.BDPERTRANSPIRTER, 0), "
        "rpa.BDACORDOINSSTERC, rpa.BDPIRTERC, coalesce(rpa.BDPERCIRTERC, 0), rpa.BDUTILIZADESCSIMPLIFICADO, "
        "(select count(*) from QRH_BASE_TTERC_DEP d where d.BDCODTER = s.BDCODTER and "
        "upper(coalesce(d.BDDEPIR, 'TRUE')) = 'TRUE'), "
        "(select c.BDSIGLAUF from TCIDADE c where c.BDCODCID = s.BDCODCID), "
        "(select c.BDSIGLAUF from TEMPRESAS e join TCIDADE c on c.BDCODCID = e.BDCODCID where e.BDCODEMP = "
        "s.BDCODEMP), "
        "(select e.BDCODCID from TEMPRESAS e where e.BDCODEMP = s.BDCODEMP), s.BDDATACONTABILIZACAO "
        "from QRH_BASE_TSERVTERC s join TTERCEIRO t on t.BDCODTER = s.BDCODTER "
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
    FCodCid = row[7].IsNull() ? (row[24].IsNull() ? 0 : row[24].AsInteger()) : row[7].AsInteger();
    FCodAtvm = row[8].IsNull() ? 0 : row[8].AsInteger();
    FLanNovo = row[9].IsNull() || Verdade(row[9]);
    s.DataContab = row[25].IsNull() ? TDateTime() : row[25].AsDateTime();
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
    FAtual.AcordoInss = Verdade(row[17]);
    FAtual.PIRTerc = Verdade(row[18]);
    FAtual.PercIrTerc = row[19].AsCurrency();
    const bool estrangeiro = s.Classe == 11;
    s.AcordoInss = estrangeiro && Verdade(row[17]);
    const bool simplificado = Verdade(row[20]);
    s.Dependentes = row[21].AsInteger();
    FUfServico = row[22].IsNull() ? "" : row[22].AsString();
    FUfEmpresa = row[23].IsNull() ? "" : row[23].AsString();
    if (FUfServico.empty())
        FUfServico = FUfEmpresa;
    s.Transportador = CategoriaTransportador(s.Categoria);
    s.RefInss = RefDe(s.DataServ);
    s.RefIr = RefDe(s.DataPag);

    // The worker's exclusions in force on the service date: without a condition, they take the item out.
    FVerbasNao.SelectCalc("BDCODTER = " + std::to_string(prTer));
    const std::vector<TVerbaTerceiro> exclusoes = FVerbasNao.Vigentes(prTer, s.DataServ);
    auto Excluida = [&](int verba) {
        for (const TVerbaTerceiro &e : exclusoes)
            if (e.CodVer == verba && e.Formula.find_first_not_of(" ") == std::string::npos)
                return true;
        return false;
    };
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
    adiciona(VerbaDaEmpresa(prEmp, codCla, "0.001.0.0"), "0.001.0.0", 0, Currency(), s.Valor, 10);
    Currency lancInss, lancIr, lancProv, lancDesc;
    // An item of the register as the month knows it: description, classification, kind and incidences.
    auto lanca = [&](int verba, Currency ref, Currency valor, int origem) {
        const TQueryResult v = con.Query(
            "select v.BDDESCVER, v.BDCLAVER, coalesce(ref.BDTIPOCODVER, 0), coalesce(ref.BDINSSVER, 0), "
            "coalesce(ref.BDIRVER, 0) from QRH_BASE_TVERBAS v left join QRH_BASE_TVERBAS_REF ref on ref.BDCODVER = "
            "v.BDCODVER and ref.BDREFVER = (select max(r2.BDREFVER) from QRH_BASE_TVERBAS_REF r2 where r2.BDCODVER = "
            "v.BDCODVER and r2.BDREFVER <= ?) where v.BDCODVER = ?",
            {Variant(s.RefInss), Variant(verba)});
        if (v.rows.empty())
            throw EDadosInvalidos("A verba " + std::to_string(verba) + " do serviço " + std::to_string(prServ) +
                                  " do autônomo " + std::to_string(prTer) + " não existe");
        const auto &li = v.rows[0];
        const int tipo = li[2].AsInteger() % 2; // 2 and 3 are other earnings and deductions
        if (!adiciona({verba, li[0].AsString()}, li[1].IsNull() ? "" : li[1].AsString(), tipo, ref, valor, origem))
            return;
        const Currency sinal = tipo == 0 ? valor : -valor;
        (tipo == 0 ? lancProv : lancDesc) += valor;
        if (li[3].AsInteger() != 0)
            lancInss += sinal;
        if (li[4].AsInteger() != 0)
            lancIr += sinal;
    };
    // The items included for the worker in force on the service date, with their value.
    FVerbasSim.SelectCalc("BDCODTER = " + std::to_string(prTer));
    for (const TVerbaTerceiro &t : FVerbasSim.Vigentes(prTer, s.DataServ)) {
        const std::optional<Currency> valor = Currency::Parse(t.Formula);
        if (!valor)
            throw EDadosInvalidos("A verba " + std::to_string(t.CodVer) + " incluída para o autônomo " +
                                  std::to_string(prTer) + " tem a fórmula \"" + t.Formula +
                                  "\", que o cálculo de autônomos não avalia: informe um valor");
        lanca(t.CodVer, Currency(), Arredonda(*valor, 2), 14); // tovTerc
    }
    // The items launched for the service.
    FVerbasPlanilha.Select_Calc("BDCODEMP = " + std::to_string(prEmp), "BDCODCOL = " + std::to_string(prTer),
                                "BDCODSERV = " + std::to_string(prServ));
    for (const TLancamentoVerbasServicosMGR::TLancamento &l : FVerbasPlanilha.DoServico(prEmp, prTer, prServ))
        lanca(l.CodVer, l.Referencia, Arredonda(l.Valor, 2), 7);
    // A carrier paid by the transporter items has his bases in them: his registration's shares are not applied.
    FAtual.TemVerbasTransportador =
        TLancamentoVerbasSimAutonomosMGR::GetVerbasTransportadorAssociadas(prTer, s.RefInss);

    // INSS, in the month of the service date: a transporter's base is his share of the freight.
    if (!FInss || FRefInss != s.RefInss) {
        FInss.reset(TInssFaixasMGR::CreateMgr(nullptr, false));
        FInss->SelectCalcTab(1, s.RefInss);
        if (FInss->IsEmpty())
            throw EDadosInvalidos("Não há tabela de INSS vigente na competência " + std::to_string(s.RefInss));
        FRefInss = s.RefInss;
    }
    s.Teto = FInss->BaseTetoInss(1);
    s.BaseInssServico =
        (GetPercINSS() > Currency() ? Arredonda(s.Valor * GetPercINSS() / kCem, 2) : s.Valor) + lancInss;
    // A foreigner under a social security agreement has no contribution base here at all.
    if (s.BaseInssServico < Currency() || s.AcordoInss)
        s.BaseInssServico = Currency();
    // Other employment links declared for the month (of this company or of every one).
    {
        const TQueryResult m = con.Query(
            "select BDREFERENCIA, coalesce(BDCODTERVINC, BDCODCOL), coalesce(BDBASEINSS, 0), coalesce(BDVALORINSS, 0), "
            "coalesce(BDBASEIRRF, 0), coalesce(BDVALORIRRF, 0) from QRHF_BASE_TTERC_MVINC where BDCODCOL = ? and "
            "(BDCODEMP = ? or BDCODEMP is null) and BDTIPOCALC = 0 and BDREFERENCIA in (?, ?)",
            {Variant(prTer), Variant(prEmp), Variant(s.RefInss), Variant(s.RefIr)});
        for (const auto &mi : m.rows) {
            const int ref = mi[0].AsInteger();
            // A link of another worker's register counts for the IR only.
            if (ref == s.RefInss && mi[1].AsInteger() == prTer) {
                FAtual.BaseInssVinculos += mi[2].AsCurrency();
                FAtual.InssVinculos += mi[3].AsCurrency();
            }
            if (ref == s.RefIr) {
                FAtual.BaseIrVinculos += mi[4].AsCurrency();
                FAtual.IrVinculos += mi[5].AsCurrency();
            }
        }
    }
    // The company's items of the taxes; one the worker's exclusions take out is not withheld.
    const TVerbaPapel verbaInss = VerbaDaEmpresa(prEmp, codCla, "9.010.0.0"),
                      verbaIr = VerbaDaEmpresa(prEmp, codCla, "9.010.1.0"),
                      verbaSest = VerbaDaEmpresa(prEmp, codCla, "9.010.0.9"),
                      verbaSenat = VerbaDaEmpresa(prEmp, codCla, "9.010.0.A"),
                      verbaIss = VerbaDaEmpresa(prEmp, codCla, "9.010.2.0");
    if (!s.AcordoInss && !Excluida(verbaInss.Verba)) {
        s.BaseInssOutros = GetBaseInssNMultVinc();
        s.InssOutros = GetValorInssNMultVinc();
        const Currency folga = std::max(Currency(), s.Teto - s.BaseInssOutros);
        s.BaseInss = std::min(s.BaseInssServico, folga);
        s.AliqInss = kAliqInssAutonomo;
        s.Inss = CortaJOV(s.BaseInss * kAliqInssAutonomo / kCem, 2);
    }

    // SEST and SENAT of a road carrier, on his whole contribution base of the service.
    if (s.Transportador) {
        s.BaseSestSenat = s.BaseInssServico;
        if (!Excluida(verbaSest.Verba))
            s.Sest = CorrigeSESTSENAT(GetBINSS_Ant(), s.BaseSestSenat, kAliqSest);
        if (!Excluida(verbaSenat.Verba))
            s.Senat = CorrigeSESTSENAT(GetBINSS_Ant(), s.BaseSestSenat, kAliqSenat);
    }

    // IRRF, in the month of the payment date, over what this company paid the person that month: a freight
    // carrier is taxed on his share (10 % of freight, 60 % of passengers: Lei 7.713/1988 art. 9).
    s.BaseIrrf = (GetPercIR() > Currency() ? Arredonda(s.Valor * GetPercIR() / kCem, 2) : s.Valor) + lancIr;
    if (s.BaseIrrf < Currency())
        s.BaseIrrf = Currency();
    s.IrrfAnterior = GetValorIrrfNMultVinc();
    if (estrangeiro && GetPIRTerc()) {
        // A non-resident foreigner is withheld at his own rate on each payment (Lei 9.779/1999 art. 7).
        s.AliqIr = GetPercIrTerc();
        s.BaseIrrfMes = s.BaseIrrf;
        s.BaseIrrfCalculo = s.BaseIrrf;
        s.Irrf = Arredonda(s.BaseIrrf * GetPercIrTerc() / kCem, 2);
        s.IrrfAnterior = Currency();
    } else {
        s.BaseIrrfMes = GetBaseIrrfNMultVinc() + s.BaseIrrf;
        s.DeducoesMes = GetDeducoesIR_Ant() + s.Inss;
        if (!FIr || FRefIr != s.RefIr) {
            FIr.reset(TIrFaixasMGR::CreateMgr(nullptr, false, true));
            FIr->SelectCalc(1, 0, s.RefIr);
            FRefIr = s.RefIr;
        }
        if (!FIr->SearchCalc(1, 1, 0, false))
            throw EDadosInvalidos("Não há tabela de IRRF vigente no mês de pagamento " + std::to_string(s.RefIr));
        TControlaDesSimplificadoIR controle;
        controle.FParametroColaborador = simplificado;
        controle.FBaseIRBruta = s.BaseIrrfMes;
        controle.FValorPrevidencia = s.DeducoesMes;
        TParamIr param;
        param.prObjSimplificado = &controle;
        param.prCodIr = 1;
        param.prTipoCalcIR = 1;
        param.prNroDep = s.Dependentes;
        param.prBase = s.BaseIrrfMes - s.DeducoesMes;
        param.prBaseSemDescontos = s.BaseIrrfMes;
        param.prCalcAut = true;
        const TResultIr ir = FIr->ValorIr(param);
        s.BaseIrrfCalculo = ir.BaseIR;
        s.AliqIr = ir.AliqIR;
        s.DeducaoDependentes = ir.ValDepIR;
        s.DescontoSimplificado = ir.TipoDed == 1 ? ir.ValDSimpl : Currency();
        s.TipoDeducao = ir.TipoDed;
        s.Reducao = ir.DescontoRedutor;
        s.Irrf = std::max(Currency(), ir.ValIR - s.IrrfAnterior);
    }

    // ISS of the city on the service.
    s.BaseIss = baseIssCadastro > Currency() ? baseIssCadastro : s.Valor;
    if (s.PercIss > Currency() && s.BaseIss > Currency() && !Excluida(verbaIss.Verba))
        s.Iss = Arredonda(s.BaseIss * s.PercIss / kCem, 2);
    if (Excluida(verbaIr.Verba))
        s.Irrf = Currency();

    adiciona(verbaInss, "9.010.0.0", 1, s.AliqInss, s.Inss, 10);
    adiciona(verbaIr, "9.010.1.0", 1, s.AliqIr, s.Irrf, 10);
    adiciona(verbaSest, "9.010.0.9", 1, kAliqSest, s.Sest, 10);
    adiciona(verbaSenat, "9.010.0.A", 1, kAliqSenat, s.Senat, 10);
    adiciona(verbaIss, "9.010.2.0", 1, s.PercIss, s.Iss, 10);
    s.Proventos = s.Valor + lancProv;
    s.Descontos = lancDesc + s.Inss + s.Irrf + s.Sest + s.Senat + s.Iss;
    s.Liquido = s.Proventos - s.Descontos;
    return s;
}

bool TCalculoServicoAutonomo::Gravado(int prEmp, int prTer, int prServ) {
    return !ConexaoAtual()
                ->Query("select 1 from QRHF_BASE_CALC_TERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                        {Variant(prEmp), Variant(prTer), Variant(prServ)})
                .rows.empty();
}

void TCalculoServicoAutonomo::ExcluiLancamentos(int prEmp, int prTer, int prServ) {
    TConexao &con = *ConexaoAtual();
    const std::vector<Variant> k{Variant(prEmp), Variant(prTer), Variant(prServ)};
    for (const char *tabela : {"TOL_QRHF_EMP_TCALC_AUT", "TOL_QRHF_EMP_TVERBA_AUT"}) {
        con.Execute(std::string("delete from QSUC_EMPRESAS_TLAN where BDCHAVE in (select t.BDCHAVE from ") + tabela +
                        " t where t.BDCODEMP = ? and t.BDCODTER = ? and t.BDCODSERV = ?)",
                    k);
        con.Execute(std::string("delete from ") + tabela + " where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?", k);
    }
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
    con.Execute("delete from QRHF_BASE_ITEMS_CALCTERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?", k);
    con.Execute("delete from QRHF_BASE_CALC_TERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?", k);
}

void TCalculoServicoAutonomo::Grava(TServicoCalculado &s) {
    TConexao &con = *ConexaoAtual();
    const int origem = 201;
    con.Execute("execute procedure SP_QRH_SETA_ORIGEM_CALC(" + std::to_string(origem) + ")");
    // The old movement's key is kept for the service's tax-book rows.
    const TQueryResult tol = con.Query("select first 1 TOL.BDCHAVEEF from TOL_QEF_EMP_TSERAUTOFOLHA TOL where "
                                       "TOL.BDCODEMP = ? and TOL.BDCODTERRH = ? and TOL.BDCHAVERH = ?",
                                       {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ)});
    const int chaveAntiga = tol.rows.empty() ? 0 : tol.rows[0][0].AsInteger();
    con.Execute("delete from QRHF_BASE_CALC_TERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ)});
    con.Execute(
        "insert into QRHF_BASE_CALC_TERC (BDCODEMP, BDCODTER, BDCODSERV, BDDATASERV, BDDATAPAGSERV, BDREFIRSERV, "
        "BDREFINSSSERV, BDCREDITOSERV, BDDEBITOSERV, BDBINSSCALC, BDBASEINSS, BDVALORINSS, BDFAIXAINSS, "
        "BDBASEINSSNMVNOVO, BDVALORINSSNMVNOVO, BDBASEIR, BDBASEIRTOT, BDBASEIRCALC, BDVALORDEP, BDVALORIR, BDFAIXAIR, "
        "BDTIPODEDUCAOFOLHA, BDVALORDESCONTOSIMPLIFICADO, BDVALORRED, BDVALOUTENTIDADES, BDLIQUIDO) values (?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {Variant(s.CodEmp),
         Variant(s.CodTer),
         Variant(s.CodServ),
         Variant(s.DataServ),
         Variant(s.DataPag),
         Variant(s.RefIr),
         Variant(s.RefInss),
         Variant(s.Proventos),
         Variant(s.Descontos),
         Variant(s.BaseInssServico),
         Variant(s.BaseInss),
         Variant(s.Inss),
         Variant(s.AliqInss),
         Variant(s.BaseInssOutros),
         Variant(s.InssOutros),
         Variant(s.BaseIrrf),
         Variant(std::max(Currency(), s.Valor - s.BaseIrrf)),
         Variant(s.BaseIrrfCalculo),
         Variant(s.DeducaoDependentes),
         Variant(s.Irrf),
         Variant(s.AliqIr),
         Variant(s.TipoDeducao),
         Variant(s.DescontoSimplificado),
         Variant(s.Reducao),
         Variant(s.Sest + s.Senat),
         Variant(s.Liquido)});
    for (const TItemServicoAutonomo &i : s.Itens)
        con.Execute("insert into QRHF_BASE_ITEMS_CALCTERC (BDCODEMP, BDCODTER, BDCODSERV, BDCODVER, BDREFERENCIA, "
                    "BDVALOR, BDORVERBATERC) values (?, ?, ?, ?, ?, ?, ?)",
                    {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ), Variant(i.Verba), Variant(i.Referencia),
                     Variant(i.Valor), Variant(i.Origem)});
    TLinhaMultContratos l;
    l.Cpf = s.Cpf;
    l.CodEmp = s.CodEmp;
    l.CodTer = s.CodTer;
    l.CodContrato = s.CodServ;
    const TQueryResult seq = con.Query("select BDSEQUENCIAL from QRHF_EMP_MV_AUT_CALC where BDTIPOCALC = 4 and "
                                       "BDCODEMP = ? and BDCODTER = ? and BDCODCONTRATO = ?",
                                       {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ)});
    l.Sequencial = seq.rows.empty() ? FMultContratos.getSequencial(s.Cpf) : seq.rows[0][0].AsInteger();
    l.DataPagamento = s.DataPag;
    l.RefApuInss = s.RefInss;
    l.RefApuIrrf = s.RefIr;
    l.BaseInss = s.BaseInssServico;
    l.ValorInss = s.Inss;
    l.BaseBrutaIr = s.BaseIrrf;
    l.ValorIr = s.Irrf;
    l.Dependentes = s.DeducaoDependentes;
    l.ValSest = s.Sest;
    l.ValSenat = s.Senat;
    FMultContratos.Grava(l);
    ExcluiLancamentos(s.CodEmp, s.CodTer, s.CodServ);
    Contabiliza(s);
    s.ChaveLivro = chaveAntiga;
    GravaLivroFiscal(s);
    con.Execute("execute procedure SP_QRH_SETA_ORIGEM_CALC(201)");
}

void TCalculoServicoAutonomo::Contabiliza(TServicoCalculado &s) {
    TCONF_CONTAS_ONLINEMGR conf;
    conf.SelectPlanoConfigEmp(s.CodEmp, 2, s.RefInss, true, 1, 0, true);
    if (!conf.Carregado())
        return; // a company without online accounting posts nothing
    TContabilizacaoMGR ctb(nullptr);
    ctb.FTipoFol = "serviço de autônomo";
    ctb.CriaLoteVerificacao();
    char ref[16], dia[16];
    std::snprintf(ref, sizeof ref, "%02d/%04d", s.DataServ.Month(), s.DataServ.Year());
    std::snprintf(dia, sizeof dia, "%02d/%02d/%04d", s.DataServ.Day(), s.DataServ.Month(), s.DataServ.Year());
    TArrayComplemento comp;
    DefineComplemento(comp, "*TIPCALCULO", "Serviço autonomo");
    DefineComplemento(comp, "*REF", ref);
    DefineComplemento(comp, "*DATASERV", dia);
    DefineComplemento(comp, "*CODCOL", std::to_string(s.CodTer));
    DefineComplemento(comp, "*NOMECOL", s.Nome);
    const TDateTime data = s.DataContab.Days() != 0 ? s.DataContab : s.DataServ;
    auto lanca = [&](const TConf_Online_Lista &c, const std::string &complemento, int agrupamento, Currency valor,
                     const std::string &vinculo, std::vector<Variant> params) {
        TLancamentoContabil l;
        l.CodPlanoOnline = conf.GetCODPLANOONLINE();
        l.Chave = c.wChave;
        l.ChaveConfig = c.wChaveConfig;
        l.CodEmp = s.CodEmp;
        l.Data = data;
        l.PlanoPadrao = conf.GetCODPLAPADRAO();
        if (c.wDebitoProv > 0)
            l.ContaDebito = Variant(std::to_string(c.wDebitoProv));
        if (c.wCreditoProv > 0)
            l.ContaCredito = Variant(std::to_string(c.wCreditoProv));
        l.Valor = valor;
        l.HistoricoPadrao = conf.GetCODTPHI();
        l.Historico = c.wHistoricoProv;
        l.Complemento = complemento;
        l.SqlVinculo = vinculo;
        l.ParamsVinculo = std::move(params);
        l.ClassifBusca = c.wClassifBusca;
        l.ClassifTitulo = c.wClassifTitulo;
        l.ClassiCCBusca = c.wClassiCCBusca;
        l.ClassiCCTitulo = c.wClassiCCTitulo;
        // grouping of the self-employed services (calculation kind 3)
        l.Agrupamento = GetChaveOnlineAgrupaPar(agrupamento, 3, c.wClassifBusca);
        ctb.AddLancamento(l);
    };
    // The net pay, on the entry of the worker's class.
    if (const TConf_Online_Lista *c =
            conf.getConfiguracao("LIQFN(" + std::to_string(s.Classe) + ")", data, tcoSalario, "")) {
        const std::string complemento = GetComplementoHistorico(comp, c->wCompHistProv, ttoLiquido_Calculo_RH, 0, true);
        if (!s.Liquido.IsZero()) {
            if (!c->TemConta())
                throw EDadosInvalidos("Valor do " + complemento + " não contabilizado!");
            lanca(*c, complemento, 1, s.Liquido,
                  "insert into TOL_QRHF_EMP_TCALC_AUT (BDCODTER, BDCODSERV, BDCODEMP, BDCODEMPSUC, BDCHAVE) values "
                  "(?, ?, ?, ?, ?)",
                  {Variant(s.CodTer), Variant(s.CodServ), Variant(s.CodEmp), Variant(s.CodEmp)});
        }
    }
    // Each item with a value, on the entry of its classification.
    for (const TItemServicoAutonomo &i : s.Itens) {
        if (i.Valor.IsZero())
            continue;
        DefineComplemento(comp, "*VERBA", std::to_string(i.Verba));
        DefineComplemento(comp, "*DESCVERBA", i.Descricao);
        const TConf_Online_Lista *c = conf.getConfiguracao(
            "", data, tcoVerbas, "02.004.000000001." + conf.getClassificacaoVerba(i.Classificacao));
        if (!c || !c->TemConta())
            continue; // an item without accounts is left out of the posting, as informative
        lanca(*c, GetComplementoHistorico(comp, c->wCompHistProv, ttoVerba_Calculo_RH, 0, true), 2, i.Valor,
              "insert into TOL_QRHF_EMP_TVERBA_AUT (BDCODVER, BDCODTER, BDCODSERV, BDCODEMP, BDCODEMPSUC, BDCHAVE) "
              "values (?, ?, ?, ?, ?, ?)",
              {Variant(i.Verba), Variant(s.CodTer), Variant(s.CodServ), Variant(s.CodEmp), Variant(s.CodEmp)});
    }
    ctb.ContabilizaLoteVerificacao();
    if (!ctb.Debito_Credito_OK())
        throw EDadosInvalidos("O valor para contabilização não confere. " + ctb.fMensagemDiferenca());
    // The entries go with the service's records, in its transaction.
    ctb.Contabilizar(TListaScript());
    s.Debito = ctb.FValor_Debito;
    s.Credito = ctb.FValor_Credito;
}

void TCalculoServicoAutonomo::GravaLivroFiscal(TServicoCalculado &s) {
    TConexao &con = *ConexaoAtual();
    int ordem = 1, origem = 1;
    bool novo = false;
    std::string natureza;
    if (s.ChaveLivro != 0) {
        // The movement already linked to the service keeps its key, order, origin and nature.
        const TQueryResult e = con.Query(
            "select tol.BDORIGEM, ef.BDORDEM, ef.BDCODNAT from TOL_QEF_EMP_TSERAUTOFOLHA tol join QEF_EMP_TMOVSERITENS "
            "ef on (ef.BDCODEMP = tol.BDCODEMP and ef.BDCHAVE = tol.BDCHAVEEF and ef.BDORDEM = tol.BDORDEMEF) where "
            "tol.BDCODEMP = ? and tol.BDCODTERRH = ? and tol.BDCHAVERH = ?",
            {Variant(s.CodEmp), Variant(s.CodTer), Variant(s.CodServ)});
        if (!e.rows.empty()) {
            origem = e.rows[0][0].IsNull() ? 1 : e.rows[0][0].AsInteger();
            ordem = e.rows[0][1].AsInteger();
            natureza = e.rows[0][2].IsNull() ? "" : e.rows[0][2].AsString();
        }
    } else if (FLanNovo) {
        novo = true;
        s.ChaveLivro = static_cast<int>(con.GenId("GEN_QEF_EMP_TMOVSER"));
    } else {
        // A service not launched by the payroll and without a movement of its own writes nothing there.
        s.ChaveLivro = 0;
        return;
    }
    if (natureza.empty())
        natureza = FUfServico == FUfEmpresa ? "1933000" : "2933000";
    s.Natureza = natureza;
    const Variant emp(s.CodEmp), chave(s.ChaveLivro);
    Variant cid;
    if (FCodCid > 0)
        cid = Variant(FCodCid);
    con.Execute("update or insert into QEF_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDCODCID, BDCODTER, BDTIPLAN, BDCODTIPO, "
                "BDNUMDOCINI, BDNUMDOCFIM, BDDATAEMISSAO, BDDT_EXE_SERV, BDREFLAN, BDCODSITNF, BDVALORNOTA) values (?, "
                "?, ?, ?, 1, 200, ?, ?, ?, ?, ?, 0, ?) matching (BDCODEMP, BDCHAVE)",
                {emp, chave, cid, Variant(s.CodTer), Variant(s.Documento), Variant(s.Documento), Variant(s.DataServ),
                 Variant(s.DataServ), Variant(s.RefInss), Variant(s.Valor)});
    if (novo) {
        // An incomplete invoice the tax books complete later.
        con.Execute("update QEF_EMP_TMOVSER set BDCODSTATUSLAN = 3 where BDCODEMP = ? and BDCHAVE = ?", {emp, chave});
        con.Execute("update or insert into QEF_EMP_TMOVSERSTATUS (BDCODEMP, BDCHAVE, BDORDEMSTATUS, BDCODUSU, "
                    "BDCODTIPO, BDCODSTATUSLAN, BDJUSTIFICATIVA, BDDATASTATUS, BDHORA, BDREADONLY, BDCODORISTATUS, "
                    "BDCODJUS) values (?, ?, 1, 0, 200, 3, 'Nota incompleta lançada pela folha de pagamento', "
                    "current_date, substring(cast(current_time as varchar(20)) from 1 for 8), 'TRUE', 6, 25) "
                    "matching (BDCODEMP, BDCHAVE, BDORDEMSTATUS)",
                    {emp, chave});
    }
    Variant atvm;
    if (FCodAtvm >= 1)
        atvm = Variant(FCodAtvm);
    const bool comIss = s.PercIss > Currency() && s.BaseIss > Currency();
    con.Execute("update or insert into QEF_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB, BDCODNAT, "
                "BDCODATVM, BDBCISSSER, BDALIQREDISSSER, BDVLRISSSER) values (?, ?, ?, ?, ?, ?, ?, ?, ?) matching "
                "(BDCODEMP, BDCHAVE, BDORDEM)",
                {emp, chave, Variant(ordem), Variant(s.Valor), Variant(natureza), atvm,
                 Variant(comIss ? s.BaseIss : Currency()), Variant(comIss ? s.PercIss : Currency()), Variant(s.Iss)});
    con.Execute("update or insert into QEF_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDVLRINSS, BDVLRIR, BDISSRET) values "
                "(?, ?, ?, ?, ?) matching (BDCODEMP, BDCHAVE)",
                {emp, chave, Variant(s.Inss), Variant(s.Irrf), Variant(s.Iss)});
    con.Execute("update or insert into TOL_QEF_EMP_TSERAUTOFOLHA (BDORIGEM, BDCODEMP, BDCHAVEEF, BDORDEMEF, "
                "BDCODTERRH, BDCHAVERH) values (?, ?, ?, ?, ?, ?) matching (BDCODEMP, BDCHAVEEF, BDORDEMEF, "
                "BDCODTERRH, BDCHAVERH)",
                {Variant(origem), emp, chave, Variant(ordem), Variant(s.CodTer), Variant(s.CodServ)});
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
    if (propria)
        con.StartTransaction();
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
        if (propria)
            con.Commit();
        return s;
    } catch (...) {
        FMultContratos.Esquece();
        if (propria && con.InTransaction())
            con.Rollback();
        throw;
    }
}

} // namespace folha
