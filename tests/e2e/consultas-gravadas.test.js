// The stored payrolls and record cards in the browser. The demo's 01/2026 is calculated and stored by
// `folha calcular` and its payslips' totals read by `folha holerite --json` before the server takes the
// database. The tree's company node shows those totals; an employee's month shows its pay items, and its
// IRRF base label opens "Consulta de Bases" over the tree. An overtime card refuses an amount that is no
// number, takes one typed in, is saved and reads back changed; the card consultation filters by year.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import fs from 'node:fs';
import { folha, sessaoDoNavegador, pastaDeImagens } from './servidor.js';

let holerite;
// The month is calculated and its payslips read on the database before the server opens it.
const sessao = await sessaoDoNavegador({
  prepara: (banco) => {
    execFileSync(folha, ['calcular', '--banco', banco, '--competencia', '202601'], { stdio: ['ignore', 'ignore', 'inherit'] });
    holerite = JSON.parse(execFileSync(folha, ['holerite', '--banco', banco, '--competencia', '202601', '--json'],
      { maxBuffer: 64 << 20 }));
  },
});
const { motivo } = sessao;

// 12345.6 → "12.345,60", as the screens show money.
function real(valor) {
  const [inteiros, centavos] = Number(valor).toFixed(2).split('.');
  return `${inteiros.replace(/\B(?=(\d{3})+(?!\d))/g, '.')},${centavos}`;
}
const snapshot = (id) => sessao.pagina.evaluate(async (t) => (await fetch(`/api/telas/${t}`)).json(), id);
const texto = (controle) => sessao.pagina.locator(`[data-controle="${controle}"]`).first().textContent();

// Opens the node of the key, opening its ancestors first.
async function escolhe(chave) {
  const partes = chave.split('/');
  for (let i = 1; i < partes.length; i++) {
    const pai = partes.slice(0, i).join('/');
    const filho = sessao.pagina.locator(`folha-arvore li[data-chave="${partes.slice(0, i + 1).join('/')}"]`);
    if (await filho.count() === 0) await sessao.pagina.locator(`li[data-chave="${pai}"] > .no .seta`).click();
  }
  await sessao.pagina.locator(`li[data-chave="${chave}"] > .no .rotulo`).click();
  await sessao.pagina.locator(`li[data-chave="${chave}"][aria-selected="true"]`).waitFor();
}

test('the tree of 01/2026 totals the company as its payslips, and a base label opens the bases over it',
  { skip: motivo || false, timeout: 120000 }, async () => {
    await sessao.pagina.goto(`${new URL(sessao.servidor.pronto.url).origin}/consulta-calculos.html?referencia=202601`);
    await sessao.pagina.locator('folha-arvore li[data-chave="e1"]').waitFor();
    const id = new URL(sessao.pagina.url()).searchParams.get('tela');
    await escolhe('e1');
    const t = holerite.totais;
    await sessao.pagina.waitForFunction((v) => document.querySelector('[data-controle="pnProventos"]').textContent === v, real(t.proventos));
    assert.equal(await texto('pnDescontos'), real(t.descontos));
    assert.equal(await texto('pnTotal'), real(t.liquido));
    assert.equal(await texto('lbVIRRF'), real(t.irrf));
    assert.equal(await texto('lbVInss'), real(t.inss));
    assert.equal(await texto('lbVFGTS'), real(t.fgts));

    // Luciana's (8) month: her pay items as the snapshot has them.
    const arvore = (await snapshot(id)).controles.tvGrupos;
    const luciana = arvore.nos[0].filhos.find((n) => n.chave === 'e1/c8');
    assert.ok(luciana, JSON.stringify(arvore.nos[0].filhos.map((n) => n.chave)));
    await escolhe(luciana.filhos[0].chave);
    const s = await snapshot(id);
    const primeira = s.controles.grGrid.linhas[0];
    await sessao.pagina.locator(`[data-controle="grGrid"] [data-chave="${primeira.chave}"]`).first().waitFor();
    const celulas = await sessao.pagina.locator(`[data-controle="grGrid"] [data-chave="${primeira.chave}"]`).allTextContents();
    assert.deepEqual(celulas, primeira.celulas.map((c) => c.texto));
    const minha = holerite.colaboradores.find((c) => c.colaborador === 8);
    if (minha && minha.irrf !== undefined) assert.equal(await texto('lbVIRRF'), real(minha.irrf));
    fs.mkdirSync(pastaDeImagens, { recursive: true });
    await sessao.pagina.screenshot({ path: path.join(pastaDeImagens, 'consulta-calculos.png'), fullPage: true });

    // Her IRRF base opens the bases consultation over the tree, on the IRRF tab; the tree waits for it.
    await sessao.pagina.locator('[data-controle="lbBIRRF"]').click();
    const dialogo = sessao.pagina.locator('dialog.filha[open]');
    await dialogo.waitFor();
    const quadro = sessao.pagina.frameLocator('dialog.filha iframe');
    await quadro.locator('folha-grade .celula').first().waitFor();
    const filha = await snapshot(await dialogo.getAttribute('data-tela'));
    assert.equal(filha.controles.pgcBases.ativa, 'tsIRRF');
    assert.equal(await quadro.locator('[role="tab"][aria-selected="true"]').textContent(), 'IRRF');
    const lista = await quadro.locator('folha-grade .celula[data-linha]').allTextContents();
    assert.deepEqual(lista.slice(0, filha.controles.lvIRRF.linhas[0].celulas.length),
      filha.controles.lvIRRF.linhas[0].celulas.map((c) => c.texto));
    assert.equal((await snapshot(id)).habilitada, false);
    await dialogo.getByRole('button', { name: 'Fechar' }).click();
    await sessao.pagina.waitForFunction(() => !document.querySelector('dialog.filha'));
    await sessao.pagina.waitForFunction(async (t) => (await (await fetch(`/api/telas/${t}`)).json()).habilitada, id);
  });

test('an overtime card refuses what is no number, saves a typed amount and the consultation shows it by year',
  { skip: motivo || false, timeout: 120000 }, async () => {
    const origem = new URL(sessao.servidor.pronto.url).origin;
    await sessao.pagina.goto(`${origem}/consulta-fichas.html?classe=TfrDigitacaoFichaHE&colaborador=3&ano=2025`);
    await sessao.pagina.locator('[data-modo="digitacao"]:not([hidden])').waitFor();
    const form = sessao.pagina.locator('[data-inclui]');
    await form.locator('[name="verba"]').fill('7');
    await form.locator('[name="referencia"]').fill('202503');
    await form.locator('[name="texto"]').fill('abc');
    await form.getByRole('button', { name: 'Alterar' }).click();
    const erro = sessao.pagina.locator('dialog.dialogo.erro[open]');
    await erro.waitFor();
    assert.equal(await erro.locator('.dialogo-texto').textContent(), 'O valor "abc" não é um número válido.');
    await erro.getByRole('button', { name: 'OK' }).click();
    await form.locator('[name="texto"]').fill('125,50');
    await form.getByRole('button', { name: 'Alterar' }).click();
    await sessao.pagina.locator('[data-controle="lvItensFicha"] [data-chave="202503"]').first().waitFor();
    await sessao.pagina.locator('[data-controle="spOK"]').click();
    await sessao.pagina.waitForFunction(() => document.querySelector('[data-status]').textContent === 'Gravado');

    // Closed and opened again, the card reads back as saved; typed in its cell, the amount changes again.
    // (While a screen holds the card, another one only shows it.)
    const primeira = new URL(sessao.pagina.url()).searchParams.get('tela');
    await sessao.pagina.evaluate(async (t) => fetch(`/api/telas/${t}`, { method: 'DELETE' }), primeira);
    await sessao.pagina.goto(`${origem}/consulta-fichas.html?classe=TfrDigitacaoFichaHE&colaborador=3&ano=2025`);
    const celula = sessao.pagina.locator('[data-controle="lvItensFicha"] [data-chave="202503"][data-coluna="1"]');
    await celula.waitFor();
    assert.equal(await celula.textContent(), '125,50');
    await celula.dblclick();
    await celula.locator('input').fill('130');
    await celula.locator('input').press('Enter');
    await sessao.pagina.waitForFunction(() => document.querySelector('[data-controle="lvItensFicha"] [data-chave="202503"][data-coluna="1"]').textContent === '130,00');
    await sessao.pagina.locator('[data-controle="spOK"]').click();
    await sessao.pagina.waitForFunction(() => document.querySelector('[data-status]').textContent === 'Gravado');

    // The overtime card consultation of 2025: employee 3 in its tree, his March in the card.
    await sessao.pagina.goto(`${origem}/consulta-fichas.html?classe=TfrConsultaFichaHETreeview&ano=2025`);
    await sessao.pagina.locator('[data-modo="consulta"]:not([hidden]) folha-arvore li').first().waitFor();
    await escolhe('e1');
    await sessao.pagina.waitForFunction(() => document.querySelector('[data-controle="grGrid"]').textContent.includes('130,00'));
    // The filter: employee 3 with the year left empty is refused and the filter stays open; with 2025 it
    // keeps his card only.
    await sessao.pagina.locator('[data-controle="spFiltrar"]').click();
    const filtro = sessao.pagina.locator('dialog[data-filtro][open]');
    await filtro.waitFor();
    const campo = (nome) => filtro.locator(`[data-campo="${nome}"]`);
    await campo('edCODEMP').fill('1');
    await campo('edCODEMP').press('Tab');
    await campo('edCODCOLCON').fill('3');
    await campo('edCODCOLCON').press('Tab');
    await campo('edAno').fill('');
    await campo('edAno').press('Tab');
    await filtro.getByRole('button', { name: 'Confirmar' }).click();
    const aviso = sessao.pagina.locator('dialog.dialogo[open]:not([data-filtro])');
    await aviso.waitFor();
    assert.match(await aviso.locator('.dialogo-texto').textContent(), /^O ano deve ser informado/);
    await aviso.getByRole('button', { name: 'OK' }).click();
    assert.ok(await filtro.isVisible());
    await campo('edAno').fill('2025');
    await campo('edAno').press('Tab');
    await filtro.getByRole('button', { name: 'Confirmar' }).click();
    await sessao.pagina.waitForFunction(() => !document.querySelector('dialog[data-filtro][open]'));
    const id = new URL(sessao.pagina.url()).searchParams.get('tela');
    const s = await snapshot(id);
    assert.match(s.controles.pnFiltro.texto, /2025/);
    const linhas = s.controles.grGrid.linhas.map((l) => l.celulas.map((c) => c.texto).join('|'));
    assert.ok(linhas.some((l) => l.includes('130,00')), linhas.join('\n'));
    assert.equal(await texto('pnFiltro'), s.controles.pnFiltro.texto);
    fs.mkdirSync(pastaDeImagens, { recursive: true });
    await sessao.pagina.screenshot({ path: path.join(pastaDeImagens, 'consulta-fichas.png'), fullPage: true });
  });
