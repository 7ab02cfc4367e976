package com.tinkora.demo.devserver;

import com.sun.net.httpserver.HttpExchange;
import com.sun.net.httpserver.HttpServer;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Locale;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * A small development server for the demo dependency set: serves the files of one web
 * application directory over HTTP.
 *
 * <p>Usage: DevServer --port=N [--address=A] [--jvm_flag=-DNAME=VALUE ...] DIRECTORY. The address
 * 0.0.0.0 (the default) listens on every interface, IPv6 included, so that "localhost" works
 * whichever address it names first. Like App Engine's server it takes system properties as
 * --jvm_flag=-D...; with datastore.backing_store it makes an empty datastore there, as that server
 * makes its local_db.bin, so that a test sees where the projects would be written.
 */
public final class DevServer {
    private static final Map<String, String> TYPES = Map.of(
            "html", "text/html; charset=utf-8",
            "css", "text/css; charset=utf-8",
            "js", "text/javascript; charset=utf-8",
            "json", "application/json",
            "png", "image/png",
            "svg", "image/svg+xml",
            "txt", "text/plain; charset=utf-8");

    private final Path root;

    private DevServer(Path root) {
        this.root = root;
    }

    public static void main(String[] args) throws IOException {
        Integer port = null;
        String address = "0.0.0.0";
        String directory = null;
        for (String arg : args) {
            if (arg.startsWith("--port=")) {
                port = parsePort(arg.substring("--port=".length()));
            } else if (arg.startsWith("--address=")) {
                address = arg.substring("--address=".length());
            } else if (arg.startsWith("--jvm_flag=-D")) {
                String property = arg.substring("--jvm_flag=-D".length());
                int equals = property.indexOf('=');
                if (equals > 0) {
                    System.setProperty(property.substring(0, equals), property.substring(equals + 1));
                } else {
                    System.setProperty(property, "");
                }
            } else if (arg.startsWith("--") || directory != null) {
                usage("unexpected argument " + arg);
            } else {
                directory = arg;
            }
        }
        if (port == null || directory == null) {
            usage("--port=N and the web application directory are required");
        }
        Path root = Paths.get(directory).toAbsolutePath().normalize();
        if (!Files.isDirectory(root)) {
            usage("not a directory: " + root);
        }

        String datastore = System.getProperty("datastore.backing_store");
        if (datastore != null) {
            Path store = Paths.get(datastore).toAbsolutePath();
            Files.createDirectories(store.getParent());
            if (!Files.exists(store)) {
                Files.createFile(store);
            }
        }

        InetSocketAddress bindAddress = address.equals("0.0.0.0")
                ? new InetSocketAddress(port)
                : new InetSocketAddress(address, port);
        HttpServer server = HttpServer.create(bindAddress, 0);
        ExecutorService workers = Executors.newFixedThreadPool(4);
        server.setExecutor(workers);
        server.createContext("/", new DevServer(root.toRealPath())::handle);
        server.start();
        Runtime.getRuntime().addShutdownHook(new Thread(() -> {
            server.stop(0);
            workers.shutdownNow();
            System.out.println("Dev server stopped");
        }));
        System.out.println("Dev server listening on http://" + address + ":" + server.getAddress().getPort()
                + "/ serving " + root);
    }

    private static int parsePort(String text) {
        try {
            int port = Integer.parseInt(text);
            if (port >= 0 && port <= 65535) {
                return port;
            }
        } catch (NumberFormatException ignored) {
            // reported below
        }
        usage("bad port " + text);
        return -1;
    }

    private static void usage(String problem) {
        System.err.println("DevServer: " + problem);
        System.err.println("usage: dev_appserver --port=N [--address=A] DIRECTORY");
        System.exit(2);
    }

    private void handle(HttpExchange exchange) throws IOException {
        try {
            String method = exchange.getRequestMethod();
            int status;
            if (!method.equals("GET") && !method.equals("HEAD")) {
                status = 405;
                exchange.sendResponseHeaders(status, -1);
            } else {
                status = serve(exchange, method.equals("HEAD"));
            }
            System.out.println(method + " " + exchange.getRequestURI().getRawPath() + " " + status);
        } finally {
            exchange.close();
        }
    }

    /** Sends the file the request names, or an error status; gives the status. */
    private int serve(HttpExchange exchange, boolean headOnly) throws IOException {
        Path file = resolve(exchange.getRequestURI().getPath());
        if (file == null) {
            return sendText(exchange, 404, "Not found\n");
        }
        String name = file.getFileName().toString();
        String extension = name.substring(name.lastIndexOf('.') + 1).toLowerCase(Locale.ROOT);
        exchange.getResponseHeaders().set("Content-Type", TYPES.getOrDefault(extension, "application/octet-stream"));
        long length = Files.size(file);
        if (headOnly) {
            exchange.getResponseHeaders().set("Content-Length", Long.toString(length));
            exchange.sendResponseHeaders(200, -1);
            return 200;
        }
        exchange.sendResponseHeaders(200, length == 0 ? -1 : length);
        try (InputStream in = Files.newInputStream(file); OutputStream out = exchange.getResponseBody()) {
            in.transferTo(out);
        }
        return 200;
    }

    /** The regular file below the root that the decoded path names (index.html for a directory), or null. */
    private Path resolve(String path) {
        if (path == null || path.indexOf('\0') >= 0) {
            return null;
        }
        try {
            Path candidate = root.resolve(path.replaceFirst("^/+", "")).normalize();
            if (!candidate.startsWith(root)) {
                return null;
            }
            if (Files.isDirectory(candidate)) {
                candidate = candidate.resolve("index.html");
            }
            // The real path settles symbolic links, which must not lead outside the root either.
            Path real = candidate.toRealPath();
            return real.startsWith(root) && Files.isRegularFile(real) ? real : null;
        } catch (InvalidPathException | IOException e) {
            return null;
        }
    }

    private static int sendText(HttpExchange exchange, int status, String text) throws IOException {
        byte[] body = text.getBytes(StandardCharsets.UTF_8);
        exchange.getResponseHeaders().set("Content-Type", "text/plain; charset=utf-8");
        exchange.sendResponseHeaders(status, body.length);
        exchange.getResponseBody().write(body);
        return status;
    }
}
