// The SEFIP records between the company and its workers: the worker address record (14) of an employee
// admitted in the competence or whose address changed since the month before's export, the service-taker
// record (20) of each taker block and its complement (21) with the taker's compensation.
#include "platform/jovcomp/uCalculoGPSJOV.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "returns/caged/uRegistroCaged.h"
#include "returns/uExportacaoSefipCampos.h"
#include "returns/uExportacaoSefipDBMGR.h"

namespace folha {

using namespace sefip;

namespace {

//! The company part of a sort key with the record type at the end ("1" + type + inscription + zeros).
std::string OrdemEmpresa(const std::string &prTipo, const std::string &prInscricao, const std::string &prRegistro) {
    // The zeros fill the places that the records 20 and 21 use for the taker's type and
    // inscription. That sorts the worker addresses ahead of the first taker of the same company
    // and, by the last two digits, after its record 12.
    return "1" + prTipo + prInscricao + "0" + std::string(14, '0') + std::string(11, '0') + std::string(8, '0') + "00" +
           prRegistro;
}

} // namespace

// --- record 14: worker address ------------------------------------------------------------------------

void TExportacaoSefipDBMGR::pRegistro14() {
    // Handles the employee in the current row of FClientColaboradores and leaves the cursor where
    // it is, so the caller controls the loop.
    if (!FClientColaboradores || FClientColaboradores->Eof())
        return;
    TSQLMGR &c = *FClientColaboradores;
    const int emp = c.FN("BDCODEMP").AsInteger(), col = c.FN("BDCODCOL").AsInteger();
    // The employee is marked before the other tests, so a second call for the same one ends here
    // even if the first wrote nothing. The dot keeps pairs apart: company 1 with employee 23 and
    // company 12 with employee 3 would otherwise both be 123.
    if (!FListaReg14.insert(S(emp) + "." + S(col)).second)
        return;
    // Address records belong to the type at index 0 and not to the 13th salary. A missing type
    // selector counts as index 0.
    if ((FTipo && FTipo->ItemIndex != 0) || DecimoTerceiro() || c.IsEmpty())
        return;
    const std::string adm = c.FN("bdadm").AsString();
    // The admission as DD/MM/YYYY or DDMMYYYY: its YYYYMM.
    const std::string d = Digitos(adm);
    // From 15032024, substr(4, 4) gives 2024 and substr(2, 2) gives 03, so wRef is 202403. An
    // admission without exactly eight digits gives 0, which matches no month, and the address
    // comparison then decides.
    const int wRef = d.size() == 8 ? Inteiro(d.substr(4, 4) + d.substr(2, 2)) : 0;
    bool escreve = wRef == FReferencia->AnoMes();
    // The address comparison is needed just for employees not admitted this month. FindField
    // guards against a previous set without columns, and an employee who is not found in it gets
    // no record, since there is nothing to compare with.
    if (!escreve && FClientRegistro14 && FClientRegistro14->FindField("BDCODEMP") >= 0 &&
        FClientRegistro14->SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)})) {
        TSQLMGR &a = *FClientRegistro14;
        // Null is read as empty text or 0, so a field that went from null to empty does not count
        // as a changed address.
        const auto texto = [](const TField &f) { return f.IsNull() ? std::string() : f.AsString(); };
        const auto inteiro = [](const TField &f) { return f.IsNull() ? 0 : f.AsInteger(); };
        for (const char *campo : {"BDLOGRCOL", "BDENDCOL", "BDNUMCOL", "BDCOMPLCOL", "BDCEPCOL"})
            escreve = escreve || texto(a.FN(campo)) != texto(c.FN(campo));
        // The state's code is named differently on the two sides, BDCODUF in the earlier data and
        // BDCODUFEND in the current data, which is why these fields are not part of the loop
        // above.
        escreve = escreve || inteiro(a.FN("BDCODCID")) != inteiro(c.FN("BDCODCID")) ||
                  inteiro(a.FN("BDCODUF")) != inteiro(c.FN("BDCODUFEND"));
    }
    if (!escreve)
        return;
    // Two companies are in play: the inscription in the line and key comes from the employee's own
    // company, while the record and its error messages are filed under the company of
    // FClientSefip.
    const int empSefip = FClientSefip->FN("bdcodemp").AsInteger();
    FClientEmpresas->SearchKey("BDCODEMP", {Variant(emp)});
    const std::string cnpj = FClientEmpresas->FN("bdcnpjemp").AsString();
    const std::string tipo = ftipoInscricao(cnpj), insc = Inscricao(cnpj);
    // The pieces that follow have fixed widths and make 359 positions before Fecha, so a change in
    // one must be balanced in another.
    std::string wLinha = "14" + tipo + insc + std::string(36, '0');
    wLinha += Esq(Sinais(c.FN("bdpis").AsString()), 11);
    wLinha += Esq(Sinais(adm), 8);
    wLinha += Esq(Trim(c.FN("bdcategoria").AsString()), 2);
    wLinha += fFormataStr(c.FN("bdnome").AsString(), 70);
    // A: the work card; a digital one (neither number nor series) is the CPF's.
    if (Trim(c.FN("bdcategoria").AsString()) == "5")
        wLinha += Branco(7) + Branco(5);
    else {
        const std::string ctps = Digitos(c.FN("bdctps").AsString()), serie = Digitos(c.FN("bdseriect").AsString());
        // A CPF with the digits 12345678901 gives the number 1234567 and the series 8901, which
        // ConfiguraSerieCT then treats like a printed card's series.
        if (ctps.empty() && serie.empty()) {
            const std::string cpf = Digitos(c.FN("BDCPFCOL").AsString());
            // The length test is needed because substr throws when its start lies beyond the end
            // of the text, as it would for a CPF of fewer than seven digits.
            const std::string num = cpf.substr(0, 7), ser = cpf.size() > 7 ? cpf.substr(7, 4) : std::string();
            wLinha += EsqCortando(num, 7, '0') + EsqCortando(ConfiguraSerieCT(num, ser), 5, '0');
        } else
            wLinha += EsqCortando(ctps, 7, '0') + EsqCortando(ConfiguraSerieCT(ctps, serie), 5, '0');
    }
    // B: the address: street type, street, number unless missing, complement.
    std::string wEnd =
        Trim(SemAcentos(c.FN("BDLOGRCOL").AsString())) + " " + Trim(SemAcentos(c.FN("BDENDCOL").AsString()));
    const std::string numero = Trim(c.FN("BDNUMCOL").AsString());
    if (!numero.empty() && !caged::isNumeroEnderecoVazioSN(numero, true))
        wEnd += " " + numero;
    const std::string compl_ = Trim(SemAcentos(c.FN("BDCOMPLCOL").AsString()));
    if (!compl_.empty())
        wEnd += " " + compl_;
    // The text is cut at 50 positions and the complement comes last, so a long address loses that
    // part first.
    wLinha += DirCortando(wEnd, 50);
    wLinha += DirCortando(Trim(SemAcentos(c.FN("BDBAICOL").AsString())), 20);
    wLinha += DirCortando(Digitos(c.FN("BDCEPCOL").AsString()), 8, '0');
    const std::string wCidFormat = fFormataStr(SemAcentos(c.FN("BDNOMCID").AsString()), 20);
    wLinha += wCidFormat;
    wLinha += DirCortando(SemAcentos(c.FN("BDSIGLAUF").AsString()), 2);
    wLinha += Branco(103);

    // Common end of the messages below. The lambda captures it by reference, so it must be
    // declared before and outlive the calls.
    const std::string cauda = S(empSefip) + " - " + FClientEmpresas->FN("BDNOMREDUZEMP").AsString() +
                              ". Colaborador: " + S(col) + " - " + c.FN("bdnome").AsString() + ".";
    const auto obrigatorio = [&](const char *prCampo, const std::string &prValor) {
        if (prValor.empty())
            FInconsistencias_JOV->Add_Erro(std::string("[Campo obrigatório] ") + prCampo + ". Empresa: " + cauda);
    };
    // The checks read the source fields and not the line, where padding hides what is missing.
    // wEnd would not do either, as it holds at least the blank between street type and street. A
    // missing field is reported, and the record is still written.
    obrigatorio("Endereço", Trim(c.FN("BDENDCOL").AsString()));
    obrigatorio("Bairro", Trim(c.FN("BDBAICOL").AsString()));
    // A lone hyphen is what remains of an empty formatted CEP, so it counts as missing.
    const std::string cep = Trim(c.FN("BDCEPCOL").AsString());
    obrigatorio("CEP", cep == "-" ? std::string() : cep);
    obrigatorio("Cidade", Trim(c.FN("BDNOMCID").AsString()));
    obrigatorio("UF", Trim(c.FN("BDSIGLAUF").AsString()));
    pAddRegistro(Fecha(wLinha), OrdemEmpresa(tipo, insc, "14"), empSefip);
}

// --- record 20: service taker -------------------------------------------------------------------------

void TExportacaoSefipDBMGR::pRegistro20() {
    // Writes the taker of the current FClientSefip row and then calls pRegistro21 for its
    // complement, which depends on the taker data loaded here.
    const int emp = FClientSefip->FN("bdcodemp").AsInteger();
    // The 13th salary looks for its invoices under month 13, so 2023 gives 202313, and a regular
    // month keeps its own YYYYMM.
    const int ref = DecimoTerceiro() ? FReferencia->Date().Year() * 100 + 13 : FReferencia->AnoMes();
    if (!FClientNotasRetencao) {
        // Sums the invoice deductions per company and inscription. An invoice whose taker has no
        // inscription goes under the company's own, the CEI before the CNPJ, so that it can still
        // be found by the search below.
        std::string sql =
            "select nf.bdcodemp, case when toma.bdtipotom = 2 then 0 else coalesce(toma.bdcodtpcc,0) end bdcodtpcc, "
            "case when TOMA.BDCNPJTOM is null then case when EMP.BDCEIEMP is not null then EMP.BDCEIEMP else "
            "EMP.BDCNPJEMP end else TOMA.BDCNPJTOM end BDCNPJCEI, sum(nf.bdvaldescnf) bdvaldescnf from "
            "qrhf_emp_tnotasfiscais nf left outer join qrhf_sp_tomador(nf.bdcodtpcc,nf.bdcodcentro) toma on "
            "(toma.bdcodtpcc = nf.bdcodtpcc and toma.bdcodcentro = nf.bdcodcentro) left outer join TEMPRESAS EMP on "
            "(EMP.BDCODEMP = NF.BDCODEMP)  where nf.bdrefnf = " +
            S(ref);
        const std::string empresas = Condicao(FCodEmp, "nf.bdcodemp");
        if (!empresas.empty())
            sql += " and " + empresas;
        // Held in the member after the first call and searched for each later taker. The month and
        // company selection are those of that first call.
        FClientNotasRetencao = TSQLMGR::CreateMgr(nullptr);
        FClientNotasRetencao->CommandText(sql + " group by nf.bdcodemp, BDCNPJCEI, bdcodtpcc");
        FClientNotasRetencao->SetIndexFieldNames("bdcodemp;bdcnpjcei");
    }
    Currency wValorNotaRetencao;
    // The search uses the inscription of the taker block, so it must be written exactly as the
    // query returns it. When nothing matches, the deduction stays at zero.
    if (FClientNotasRetencao->SearchKey("bdcodemp;bdcnpjcei", {Variant(emp), FClientSefip->FN("bdCNPJCEI").Value()}))
        wValorNotaRetencao = FClientNotasRetencao->FN("bdvaldescnf").AsCurrency();
    // Must run before FDadosTomador is read. t is a reference to that member and not a copy, and
    // pRegistro21 reads the same member later.
    pCarregaTomador(emp, FClientSefip->FN("bdCODCENTRO").AsInteger(), FClientSefip->FN("bdCODTPCC").AsInteger());
    const TDadosTomador &t = FDadosTomador;
    Currency wSalFam;
    // The comparison is strict, so the family allowance first appears in competence 199811.
    // Earlier months, the 13th salary and takers that are not found leave it at zero.
    if (!DecimoTerceiro() && GetReferencia() > 199810 &&
        FClientTomador->SearchKey(iCODTPCC, {Variant(emp), Variant(t.Fcnpjtom)}))
        wSalFam = FClientTomador->FN("BDSALFAM").AsCurrency();
    FClientEmpresas->SearchKey("BDCODEMP", {Variant(emp)});
    const std::string cnpjEmp = FClientEmpresas->FN("bdCNPJEMP").AsString();
    const std::string tipoEmp = ftipoInscricao(cnpjEmp), inscEmp = Inscricao(cnpjEmp);
    const std::string tipoTom = ftipoInscricao(t.Fcnpjtom), inscTom = Inscricao(t.Fcnpjtom);
    std::string l = "20" + tipoEmp + inscEmp + tipoTom + inscTom + std::string(21, '0');
    l += fFormataStr(t.Fnometom, 40);
    l += fFormataStr(t.FLOGRTOM + " " + t.Fendtom + " " + t.Fnumctom, 50);
    l += fFormataStr(t.Fbaitom, 20);
    l += Esq(Sinais(t.Fceptom), 8);
    l += fFormataStr(t.Fnomcid, 20) + fFormataStr(t.Fsiglauf, 2);
    // Other GPS codes leave the field as four blanks, which keeps the amounts after it in
    // position.
    l += EmInt(t.Fcodgps, {130, 155, 135, 317, 337, 608, 908, 909, 910}) ? fFormataInt(t.Fcodgps, 4, false) : Branco(4);
    l += Centavos(wSalFam) + kZeros15 + "0" + std::string(14, '0') + Centavos(wValorNotaRetencao) + kZeros15 +
         std::string(45, '0') + Branco(42);

    const std::string cabeca = S(t.FCodTomador) + "-" + t.Fnometom + " do plano " + S(t.FCodCentro);
    // Fourteen zeros mean that no inscription is registered. It is tested first so that such a
    // taker gets this one message and not a second one about an invalid document.
    if (inscTom == "00000000000000")
        FInconsistencias_JOV->Add_Erro("[Campo obrigatório] Tomador: " + cabeca + " não possui CNPJ/CEI cadastrado.");
    else {
        // The validator keeps the document between calls, so it has to be loaded before the CNPJ,
        // CEI and CPF tests below. The type digit picks which of the three applies.
        FValidaDocs.SetString(t.Fcnpjtom);
        if (tipoTom == "1" && !FValidaDocs.GetCNPJ_OK())
            FInconsistencias_JOV->Add_Erro("[Campo obrigatório] Tomador: " + cabeca + " CNPJ inválido.");
        else if (tipoTom == "2" && !FValidaDocs.GetCEI_OK())
            FInconsistencias_JOV->Add_Erro("[Campo obrigatório] Tomador: " + cabeca + " CEI inválido.");
        else if (tipoTom == "3" && !FValidaDocs.GetCPF_OK())
            FInconsistencias_JOV->Add_Erro("[Campo obrigatório] Tomador: " + cabeca + " CPF inválido.");
        // With code 155, a taker that has a CNPJ must be the company itself. The two are compared
        // as stored text, so the same number with different punctuation would be reported as
        // different.
        if (FCodRec == 155 && tipoTom == "1" && tipoEmp == "1" && t.Fcnpjtom != cnpjEmp)
            FInconsistencias_JOV->Add_Erro("[Inconsistência] Tomador: " + cabeca +
                                           " O código de recolhimento informado só permite que o tomador/obra possua "
                                           "inscrição CNPJ quando esta for igual a da empresa.");
    }
    if (Trim(t.Fbaitom).empty())
        FInconsistencias_JOV->Add_Erro("[Campo obrigatório] Tomador: " + cabeca + " não possui bairro cadastrado.");
    // Common key of both taker records. With 20 and 21 as the last digits, the complement sorts
    // directly after its taker.
    const std::string ordem =
        "1" + tipoEmp + inscEmp + tipoTom + inscTom + std::string(11, '0') + std::string(8, '0') + "00";
    pAddRegistro(Fecha(l), ordem + "20", emp);
    // Called for each taker; pRegistro21 decides by itself whether there is anything to write.
    pRegistro21();
}

// --- record 21: taker complement ----------------------------------------------------------------------

void TExportacaoSefipDBMGR::pRegistro21() {
    const int emp = FClientSefip->FN("bdcodemp").AsInteger();
    const int tpcc = FClientSefip->FN("bdCODTPCC").IsNull() ? 0 : FClientSefip->FN("bdCODTPCC").AsInteger();
    // Code 150 compensates for the company as a whole, so no taker is passed to the procedure. The
    // same goes for a block without a taker code.
    const std::string tomador = tpcc < 1 || FCodRec == 150 ? std::string("null") : S(tpcc);
    const int wTipoGPS = DecimoTerceiro() ? 2 : (FTipo && FTipo->ItemIndex != 0 ? 1 : 0);
    const int tipoIndex = FTipo ? std::max(FTipo->ItemIndex, 0) : 0;
    const int refPag = FRefPagamento ? FRefPagamento->AnoMes() : 0;
    const int tipoFCIndex = FTipoFC ? std::max(FTipoFC->ItemIndex, 0) : 0;
    TSQLMGR wDAOGPS(nullptr);
    // The view is filtered by company and collection document but not by month, so the competence
    // has to be set before it is read.
    SetCompentencia(GetReferencia());
    wDAOGPS.CommandText("select colcon.bdcodimp from vw_tempresaimpostoref colcon where colcon.bddocarrecadacao = 12 "
                        "and colcon.bdcodemp = " +
                        S(emp));
    const int imposto = wDAOGPS.IsEmpty() ? 0 : wDAOGPS.FN("BDCODIMP").AsInteger();
    std::string wComp150;
    if (FCodRec == 150) {
        // Identifies one GPS of the company for code 150. As its compensation does not depend on
        // the taker, the first taker with amounts declares it, and the following ones must leave
        // or it would be declared once per taker.
        wComp150 = S(emp) + "." + S(imposto) + "." + S(wTipoGPS) + "." + S(GetReferencia()) + "." + S(refPag) + "." +
                   S(tipoFCIndex);
        if (FListaEmpCompAC150.count(wComp150) || FListaEmpCompPBM150.count(wComp150))
            return;
    }
    // wDAOGPS is handed over for reuse here, which is why the tax code was copied to imposto
    // beforehand. Code 150 asks for taker 0, in line with the company-wide search.
    const int wChaveDarf = TCalculoGPSJOV::getChaveDarfGPSEmitida(
        &wDAOGPS, false, emp, imposto, wTipoGPS, GetReferencia(), refPag, tipoFCIndex, FCodRec == 150 ? 0 : tpcc, true);
    Currency wCompensacao, wacumulado, wacumuladoterc;
    int winicomp = 0, wfimcomp = 0;
    TSQLMGR acumulado(nullptr);
    acumulado.CommandText("select bdcompensacao,bdinicomp,bdfimcomp,bdacumulado, bdacumuladoterc from  "
                          "SP_COMP_ACUMULADO_GPS(" +
                          S(emp) + ",3," + tomador + "," + S(GetReferencia()) + "," + S(GetReferencia()) + "," +
                          S(tipoIndex % 10) + "," + S(wChaveDarf) + "," + S(FTipoFC ? FTipoFC->ItemValue() : 0) + ")");
    if (!acumulado.IsEmpty()) {
        wCompensacao = acumulado.FN("bdcompensacao").AsCurrency();
        winicomp = acumulado.FN("bdinicomp").AsInteger();
        wfimcomp = acumulado.FN("bdfimcomp").AsInteger();
        wacumulado = acumulado.FN("bdacumulado").AsCurrency();
        wacumuladoterc = acumulado.FN("bdacumuladoterc").AsCurrency();
    }
    // -1 asks for the whole company, as record 12 does. The other codes ask for the taker's own
    // share.
    const int cc = FCodRec == 150 ? -1 : tpcc;
    GetCompensacaoAC(wCompensacao, winicomp, wfimcomp, emp, cc);
    GetCompensacaoPBM(wCompensacao, winicomp, wfimcomp, emp, cc);
    // The 13th salary's maternity pay of December beyond what the 13th salary itself deducted.
    if (FReferencia->Date().Month() == 12 && !DecimoTerceiro()) {
        TSQLMGR c13(nullptr);
        // The fixed BDREFC13 leaves a single year, so the group by gives at most one row.
        // Employees are tied to the taker through QRHF_EMP_TPREPFN, and a block without a taker
        // code takes those whose BDCODTPCC is null. A missing QRHF_EMP_T13SAL row counts as 0.
        c13.CommandText(
            "select SUBSTRING(C13.BDREFC13 FROM 1 FOR 4) BDANOC13, SUM(COALESCE(C13.BDBSALMATEMPC13, 0)) "
            "BDBSALMATEMPC13, SUM(COALESCE(S13.BDBSALMATEMP13, 0)) BDBSALMATEMP13 from QRHF_EMP_TC13SAL C13 "
            "left outer join QRHF_EMP_TPREPFN PFN on (PFN.BDCODEMP = C13.BDCODEMP and PFN.BDCODCOL = "
            "C13.BDCODCOL and PFN.BDORDEM = c13.BDORDEM) left outer join QRHF_EMP_T13SAL S13 on "
            "(S13.BDCODEMP = C13.BDCODEMP and S13.BDCODCOL = C13.BDCODCOL and S13.BDREF13 = C13.BDREF13) "
            "where C13.BDCODEMP = " +
            S(emp) + " and C13.BDREFC13 = " + S(FReferencia->AnoMes()) + " and " +
            (tpcc < 1 ? std::string("PFN.BDCODTPCC is null ") : "PFN.BDCODTPCC = " + S(tpcc) + " ") +
            "group by BDANOC13 ");
        if (!c13.IsEmpty()) {
            const Currency d = c13.FN("BDBSALMATEMPC13").AsCurrency() - c13.FN("BDBSALMATEMP13").AsCurrency();
            // With 1200.00 in the first sum and 900.00 in the second, 300.00 is added to the
            // compensation. Each end of the period is set to December just when it is still 0, so
            // an earlier start is kept.
            if (Currency() < d) {
                wCompensacao += d;
                if (winicomp == 0)
                    winicomp = FReferencia->AnoMes();
                if (wfimcomp == 0)
                    wfimcomp = FReferencia->AnoMes();
            }
        }
    }
    // Leaves before the company is marked as declared, so with code 150 the next taker goes
    // through the calculation again.
    if (!(Currency() < wCompensacao || Currency() < wacumulado || Currency() < wacumuladoterc))
        return;
    // FAC chooses the list that is marked, while the test at the top looks in both, so a mark in
    // either one stops the remaining takers.
    if (FCodRec == 150)
        (FAC ? FListaEmpCompAC150 : FListaEmpCompPBM150).insert(wComp150);
    FClientEmpresas->SearchKey("BDCODEMP", {Variant(emp)});
    const std::string cnpjEmp = FClientEmpresas->FN("bdCNPJEMP").AsString();
    const std::string tipoEmp = ftipoInscricao(cnpjEmp), inscEmp = Inscricao(cnpjEmp);
    const std::string tipoTom = ftipoInscricao(FDadosTomador.Fcnpjtom), inscTom = Inscricao(FDadosTomador.Fcnpjtom);
    // Only earlier competences and no compensation: the period stays blank.
    const bool periodoBranco = wCompensacao.IsZero() && !(wacumulado + wacumuladoterc).IsZero();
    const auto periodo = [&](int prRef) {
        return prRef == 0 && periodoBranco ? Branco(6) : fFormataInt(prRef, 6, false);
    };
    // The company and taker inscriptions come from the same sources as in record 20, so the two
    // records agree. The widths again add up to 359 positions before Fecha.
    std::string l = "21" + tipoEmp + inscEmp + tipoTom + inscTom + std::string(21, '0');
    l += Centavos(wCompensacao) + periodo(winicomp) + periodo(wfimcomp) + Centavos(wacumulado) +
         Centavos(wacumuladoterc) + kZeros15 + kZeros15 + kZeros15 + Branco(204);
    const std::string ordem =
        "1" + tipoEmp + inscEmp + tipoTom + inscTom + std::string(11, '0') + std::string(8, '0') + "00";
    pAddRegistro(Fecha(l), ordem + "21", emp);
}

} // namespace folha
