package com.daruru.quimbradore.buildserver;

import com.sun.net.httpserver.HttpExchange;
import com.sun.net.httpserver.HttpServer;
import java.io.IOException;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * The demo build server: listens on port 9990 on every interface and answers GET /health with
 * "ok". It builds nothing; it stands where the real build server runs so that a whole start can
 * be tried. Usage: BuildServer --dexCacheDir DIR --shutdownToken TOKEN. The token is a secret of
 * the launcher's and is never printed.
 */
public final class BuildServer {
    static final int PORT = 9990;

    public static void main(String[] args) throws IOException {
        String dexCacheDir = null;
        String shutdownToken = null;
        for (int i = 0; i < args.length; i++) {
            String option = args[i];
            boolean known = option.equals("--dexCacheDir") || option.equals("--shutdownToken");
            if (!known) {
                usage("unexpected argument (" + (i + 1) + ")");
            }
            if (i + 1 >= args.length || args[i + 1].isEmpty()) {
                usage(option + " needs a value");
            }
            String value = args[++i];
            if (option.equals("--dexCacheDir")) {
                dexCacheDir = value;
            } else {
                shutdownToken = value;
            }
        }
        if (dexCacheDir == null || shutdownToken == null) {
            usage("--dexCacheDir DIR and --shutdownToken TOKEN are required");
        }
        Path cache = Paths.get(dexCacheDir).toAbsolutePath();
        Files.createDirectories(cache);

        HttpServer server = HttpServer.create(new InetSocketAddress(PORT), 0);
        server.createContext("/", BuildServer::handle);
        server.start();
        Runtime.getRuntime().addShutdownHook(new Thread(() -> {
            server.stop(0);
            System.out.println("Build server stopped");
        }));
        System.out.println("Build server listening on port " + PORT + ", dex cache " + cache);
    }

    private static void usage(String problem) {
        // Only the problem is told, never an argument's value: one of them is the token.
        System.err.println("BuildServer: " + problem);
        System.err.println("usage: BuildServer --dexCacheDir DIR --shutdownToken TOKEN");
        System.exit(2);
    }

    private static void handle(HttpExchange exchange) throws IOException {
        try {
            String path = exchange.getRequestURI().getPath();
            boolean health = exchange.getRequestMethod().equals("GET") && "/health".equals(path);
            int status = health ? 200 : 404;
            byte[] body = (health ? "ok" : "not found").getBytes(StandardCharsets.UTF_8);
            exchange.getResponseHeaders().set("Content-Type", "text/plain; charset=utf-8");
            exchange.sendResponseHeaders(status, body.length);
            exchange.getResponseBody().write(body);
            // The raw path only: a query could carry anything, the token included.
            System.out.println(exchange.getRequestMethod() + " " + exchange.getRequestURI().getRawPath() + " " + status);
        } finally {
            exchange.close();
        }
    }
}
